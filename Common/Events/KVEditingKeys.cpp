#include "Common/Events/KVEditingKeys.h"

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"

namespace {

using Action = KVEditingKeys::Action;

constexpr KVEditingKeys::Binding kBindings[] = {
    {Action::kDeleteBackward, KVKey::kDelete, false, false},
    {Action::kDeleteForward, KVKey::kFwdDelete, false, false},
    {Action::kDeleteWordBackward, KVKey::kDelete, true, false},
    {Action::kDeleteWordForward, KVKey::kFwdDelete, true, false},
    {Action::kDeleteToLineStart, KVKey::kDelete, true, true},
    {Action::kDeleteToLineEnd, KVKey::kFwdDelete, true, true},
};

}  // namespace

std::span<const KVEditingKeys::Binding> KVEditingKeys::GetBindings() {
    return kBindings;
}

KVEditingKeys::Action KVEditingKeys::ActionOf(const KVKeyEvent& event) {
    const std::int32_t code = event.GetKey().GetKeyCode();
    for (const Binding& binding : kBindings) {
        if (binding.keyCode == code && binding.command == event.IsCommandDown() &&
            binding.shift == event.IsShiftDown())
            return binding.action;
    }
    return Action::kNone;
}

KVEditingKeys::Binding KVEditingKeys::BindingOf(Action action) {
    for (const Binding& binding : kBindings) {
        if (binding.action == action) return binding;
    }
    return {Action::kNone, 0, false, false};
}

KVKeyEvent KVEditingKeys::MakeEvent(Action action, std::uint64_t timeStamp) {
    const Binding binding = BindingOf(action);
    return KVKeyEvent(binding.command, false, binding.shift, timeStamp, KVKey(binding.keyCode));
}
