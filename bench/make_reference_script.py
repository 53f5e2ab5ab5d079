#!/usr/bin/env python3
"""Writes Korvel's reference screenplay: SCENES scenes of invented, repeatable text (the same
every run, 124 scenes give about 125 pages), for the benchmarks and the layout tests.

Usage: make_reference_script.py SCENES BASE

BASE.tsv holds one paragraph a line (element name, a tab, the text); BASE.txt holds the same
script as plain indented text with a blank line before each block; the paragraph count goes to
standard output."""
import random
import sys

SEED = 7

VOCABULARY = """
    the a an and but or so then now still just only never always again
    door window table chair street car phone light shadow rain wind night
    morning coffee letter key bag gun map photo badge radio engine river
    bridge station office kitchen hallway stairs roof garden mirror clock
    walks turns looks stops runs sits stands waits listens opens closes
    grabs drops reads writes smiles frowns nods shrugs whispers shouts
    slowly quickly quietly suddenly carefully nervously finally almost
    old new small large dark bright cold warm empty crowded broken silent
    toward across behind under over into from with without between
""".split()

CAST = ("MARA", "JONAS", "ELENA", "VIKTOR", "THEO", "IRIS", "CALLUM", "NADIA", "OSKAR", "BEA",
        "RUFUS", "LENA", "DR. HALVERSON", "SERGEANT OKAFOR")
LOCATIONS = ("APARTMENT", "POLICE STATION", "DINER", "ROOFTOP", "TRAIN STATION", "WAREHOUSE",
             "HOSPITAL CORRIDOR", "PARKING GARAGE", "LIBRARY", "HARBOR")
TIMES_OF_DAY = ("DAY", "NIGHT", "MORNING", "EVENING", "CONTINUOUS", "LATER")
INTERIORS = ("INT.", "EXT.", "INT.", "INT./EXT.")
ASIDES = ("(beat)", "(quietly)", "(to Mara)", "(laughing)", "(off his look)", "(into phone)",
          "(re: the letter)")
CUTS = ("CUT TO:", "DISSOLVE TO:", "SMASH CUT TO:", "MATCH CUT TO:")
# Five full stops to one question and one exclamation mark.
ENDINGS = ".....?!"

# Each kind of paragraph: its element name in BASE.tsv, its indent in BASE.txt and whether a
# blank line comes before it there.
SCENE, ACTION, CHARACTER, DUAL_CHARACTER, PARENTHETICAL, DIALOGUE, TRANSITION = range(7)
ELEMENT_NAMES = {
    SCENE: "Scene Heading", ACTION: "Action", CHARACTER: "Character",
    DUAL_CHARACTER: "Character", PARENTHETICAL: "Parenthetical", DIALOGUE: "Dialogue",
    TRANSITION: "Transition",
}
INDENTS = {SCENE: 0, ACTION: 0, CHARACTER: 22, DUAL_CHARACTER: 22, PARENTHETICAL: 16,
           DIALOGUE: 10, TRANSITION: 45}
OPENS_BLOCK = {SCENE, ACTION, CHARACTER, DUAL_CHARACTER, TRANSITION}


class ScriptWriter:
    """Draws the script from one seeded generator; the order of the draws fixes the text."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.paragraphs = []

    def add(self, kind, text):
        self.paragraphs.append((kind, text))

    def sentence(self):
        count = self.rng.randint(5, 14)
        text = " ".join(self.rng.choice(VOCABULARY) for _ in range(count))
        return text[:1].upper() + text[1:] + self.rng.choice(ENDINGS)

    def passage(self, sentences):
        return " ".join(self.sentence() for _ in range(sentences))

    def passage_of(self, fewest, most):
        return self.passage(self.rng.randint(fewest, most))

    def speech(self):
        self.add(CHARACTER, self.rng.choice(CAST))
        if self.rng.random() < 0.3:
            self.add(PARENTHETICAL, self.rng.choice(ASIDES))
        # Most speeches are short; the odd monologue is long enough to split across pages.
        if self.rng.random() < 0.85:
            self.add(DIALOGUE, self.passage_of(1, 3))
        else:
            self.add(DIALOGUE, self.passage_of(8, 16))
        if self.rng.random() < 0.15:
            self.add(PARENTHETICAL, self.rng.choice(ASIDES))
            self.add(DIALOGUE, self.passage_of(1, 3))

    def exchange(self):
        first, second = self.rng.sample(CAST, 2)
        self.add(CHARACTER, first)
        self.add(DIALOGUE, self.passage_of(1, 2))
        self.add(DUAL_CHARACTER, second)
        self.add(DIALOGUE, self.passage_of(1, 2))

    def beat(self):
        roll = self.rng.random()
        if roll < 0.35:
            self.add(ACTION, self.passage_of(1, 5))
        elif roll < 0.93:
            self.speech()
        else:
            self.exchange()

    def scene(self):
        interior = self.rng.choice(INTERIORS)
        location = self.rng.choice(LOCATIONS)
        time_of_day = self.rng.choice(TIMES_OF_DAY)
        self.add(SCENE, f"{interior} {location} - {time_of_day}")
        for _ in range(self.rng.randint(4, 9)):
            self.beat()
        if self.rng.random() < 0.3:
            self.add(TRANSITION, self.rng.choice(CUTS))


def reference_script(scenes, seed=SEED):
    """The script's paragraphs, (kind, text) in order."""
    writer = ScriptWriter(seed)
    for _ in range(scenes):
        writer.scene()
    return writer.paragraphs


def as_table(paragraphs):
    return "".join(f"{ELEMENT_NAMES[kind]}\t{text}\n" for kind, text in paragraphs)


def as_plain_text(paragraphs):
    lines = []
    for kind, text in paragraphs:
        if kind in OPENS_BLOCK and lines:
            lines.append("")
        lines.append(" " * INDENTS[kind] + text)
    return "\n".join(lines) + "\n"


def write_text(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main(arguments):
    if len(arguments) < 2:
        sys.exit(__doc__)
    try:
        scenes = int(arguments[0])
    except ValueError:
        sys.exit(f"make_reference_script.py: the scene count {arguments[0]!r} is not a whole number")
    base = arguments[1]
    paragraphs = reference_script(scenes)
    write_text(base + ".tsv", as_table(paragraphs))
    write_text(base + ".txt", as_plain_text(paragraphs))
    print(len(paragraphs), "paragraphs")


if __name__ == "__main__":
    main(sys.argv[1:])
