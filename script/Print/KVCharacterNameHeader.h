#pragma once
// DrawCharacterNameHeader: the character's name at the top of a printed page of sides.

class KVGraphics;
class KVPrintContextImp;
class KVSPText;
class KVString;

// The name underlined in the Scene Heading font at 12 points, half an inch from the paper's top,
// at the Scene Heading's left indent.
void DrawCharacterNameHeader(KVSPText& text, KVPrintContextImp& context, KVGraphics& graphics,
                             const KVString& name);
