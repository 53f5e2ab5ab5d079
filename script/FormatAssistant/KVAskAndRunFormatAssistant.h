#pragma once
// AskAndRunFormatAssistant: the question before a screenplay prints, and the scan it may start.

class KVScriptPrintMgr;

// Asked by the script print manager when both "Print Run Format Assistant" and "Print Run Format
// Assistant Ask" are on: runs the pre-scan question, stores "don't ask again" and "don't run the
// format assistant" into those two settings (a later print then skips the question, and scans
// first only when the format assistant was left on), tells the user how to turn the check back
// on (string resource 237) when it was turned off, and then either answers true (print now) or
// scans the screenplay text and answers the scan's result (false when it found problems and showed them).
// A question closed without either choice answers false and stores nothing.
bool AskAndRunFormatAssistant(KVScriptPrintMgr& manager);
