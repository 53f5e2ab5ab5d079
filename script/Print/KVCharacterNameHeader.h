#pragma once
// DrawCharacterNameHeader: the character's name at the top of a printed page of sides.

class KVGraphics;
class KVPrintContextImp;
class KVSPText;
class KVString;

// Draws the name underlined in the Scene Heading font at 12 points, half an inch below the top of
// the context's paper, from the Scene Heading's left indent to the paper's right edge, set
// top-down (the graphics' printing mode is off while it draws, then on).
void DrawCharacterNameHeader(KVSPText& text, KVPrintContextImp& context, KVGraphics& graphics,
                             const KVString& name);
