#pragma once
// KVTextEventPosting: how a text event is posted.

// kHold keeps the flags until a flushing post or a change of surface; kFlush sends them now with
// everything held. Its own header, so that the text object's face names it without its events
// part.
enum class KVTextEventPosting { kHold = 0, kFlush = 1 };
