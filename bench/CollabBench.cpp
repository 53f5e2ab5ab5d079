// Benchmarks of the collaboration wire: a packet serialised and parsed at 100 bytes and at the
// size of the 1,240-scene screenplay's native file; a connection from start to ready on loopback;
// and packets published at 50 a second, from the call to their delivery to another client.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchChildProcess.h"
#include "collab/Net/KVPubSub.h"
#include "collab/Session/KVCollabPacket.h"
#include "tests/collab/support/CLPubSubPeer.h"
#include "tests/collab/support/CLRelay.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

const std::string kRoom = "com.korvel.collab.test.unit.bench";

// The native file of the reference screenplay at 1,240 scenes, made once.
const std::string& ReferenceFileText() {
    static const std::string text = KorvelBench::ReferenceFileBytes(1240);
    return text;
}

std::string Payload(int size) {
    return size == 0 ? ReferenceFileText() : std::string(static_cast<std::size_t>(size), 'x');
}

// Args: payload bytes (0: the 1,240-scene screenplay's native file).
void BM_CollabPacketSerialize(benchmark::State& state) {
    const KVCollabPacket packet("file", Payload(static_cast<int>(state.range(0))), 2);
    for (auto _ : state) benchmark::DoNotOptimize(packet.Serialize());
    state.counters["bytes"] = static_cast<double>(packet.GetPayload().size());
}
BENCHMARK(BM_CollabPacketSerialize)->Arg(100)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_CollabPacketParse(benchmark::State& state) {
    const std::vector<char> frame =
        KVCollabPacket("file", Payload(static_cast<int>(state.range(0))), 2).Serialize();
    for (auto _ : state) benchmark::DoNotOptimize(KVCollabPacket(frame));
    state.counters["bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_CollabPacketParse)->Arg(100)->Arg(0)->Unit(benchmark::kMicrosecond);

// From the start of the connection to the private channel's confirmation, over TLS on loopback.
void BM_CollabConnectToReady(benchmark::State& state) {
    collabtest::CLRelay relay;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        collabtest::CLPubSubPeer peer("localhost", relay.Port(), kRoom);
        if (!peer.WaitReady()) state.SkipWithError("the client did not become ready");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_CollabConnectToReady)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// 1,000 packets of 100 bytes at 50 a second from one client to another through the relay:
// the delay from publish to delivery (p50, p99) and the publishing call's own time.
void BM_CollabPublishToDelivery(benchmark::State& state) {
    collabtest::CLRelay relay;
    collabtest::CLPubSubPeer sender("localhost", relay.Port(), kRoom);
    collabtest::CLPubSubPeer receiver("localhost", relay.Port(), kRoom);
    if (!sender.WaitReady() || !receiver.WaitReady()) {
        state.SkipWithError("the clients did not become ready");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::chrono::steady_clock::time_point> sent;
        std::vector<double> callMicros;
        const auto before = receiver.WaitEvents(0, 0).size();
        for (int i = 0; i < count; ++i) {
            KVCollabPacket packet("command", std::string(100, static_cast<char>('a' + i % 26)), 2);
            const auto start = std::chrono::steady_clock::now();
            sender.PubSub().publish(kv::io_service::KVPubSub::kToOthers, {packet.Serialize()});
            const auto queued = std::chrono::steady_clock::now();
            sent.push_back(start);
            callMicros.push_back(std::chrono::duration<double, std::micro>(queued - start).count());
            std::this_thread::sleep_until(start + std::chrono::milliseconds(20));
        }
        const auto events = receiver.WaitEvents(before + count, 10);
        std::vector<double> delays;
        for (std::size_t i = before; i < events.size() && i - before < sent.size(); ++i)
            delays.push_back(
                std::chrono::duration<double, std::milli>(events[i].received - sent[i - before]).count());
        std::sort(delays.begin(), delays.end());
        state.SetIterationTime(1);
        if (!delays.empty()) {
            state.counters["delivery_p50_ms"] = delays[delays.size() / 2];
            state.counters["delivery_p99_ms"] = delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
        }
        state.counters["call_p50_us"] = [&] {
            std::sort(callMicros.begin(), callMicros.end());
            return callMicros[callMicros.size() / 2];
        }();
    }
    state.counters["received"] = static_cast<double>(receiver.WaitEvents(0, 0).size());
}
BENCHMARK(BM_CollabPublishToDelivery)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The 1,240-scene screenplay's "file" from the host's script text to the guest's parsed XML,
// through the relay: framed and published by one client, delivered to another, parsed as a
// packet and read by the native reader (no DTD, no entities). Counter: the script's bytes.
void BM_CollabScriptHandOver(benchmark::State& state) {
    const std::string& script = ReferenceFileText();
    if (script.empty()) {
        state.SkipWithError("no reference file");
        return;
    }
    collabtest::CLRelay relay;
    collabtest::CLPubSubPeer sender("localhost", relay.Port(), kRoom);
    collabtest::CLPubSubPeer receiver("localhost", relay.Port(), kRoom);
    if (!sender.WaitReady() || !receiver.WaitReady()) {
        state.SkipWithError("the clients did not become ready");
        return;
    }
    for (auto _ : state) {
        const auto before = receiver.WaitEvents(0, 0).size();
        const auto start = std::chrono::steady_clock::now();
        sender.PubSub().publish(kv::io_service::KVPubSub::kToOthers,
                                {KVCollabPacket("file", script, 2).Serialize()});
        const auto events = receiver.WaitEvents(before + 1, 30);
        if (events.size() <= before) {
            state.SkipWithError("the script did not arrive");
            break;
        }
        const std::vector<char> frame(events[before].frame.begin(), events[before].frame.end());
        const KVCollabPacket packet(frame);
        std::unique_ptr<KVXMLDocument> reader =
            KVXMLDocumentFactory::GetInstance().OpenText(packet.GetPayload());
        if (!reader) state.SkipWithError("the script does not read");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["bytes"] = static_cast<double>(script.size());
}
BENCHMARK(BM_CollabScriptHandOver)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
