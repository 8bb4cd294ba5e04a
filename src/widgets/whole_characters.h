#pragma once

class QLineEdit;
class QTextEdit;

// A field's keys, input methods and pointer keep its characters whole, as a reader sees
// characters (see CharacterEnds), where Qt's own fields would part them: Qt 6.4 steps into
// an emoji, a flag or a skin-toned emoji after a word of Thai, Khmer, Myanmar, Tibetan or an
// Indic script, and into a flag after another emoji, so that a letter typed there, or
// Delete, breaks the character and the text written.
// - A key that moves the caret or a selection's end (the arrows, Home, End, a line or a
//   page) and would stop inside a character goes on to that character's edge in its
//   direction. Where Qt stops at a character's edge, the key goes as in Qt's field.
// - Delete takes the whole character after the caret, and never less than Qt takes (a
//   whole syllable where Qt shapes one). Where Qt's own takes a whole character, or
//   nothing, Delete is Qt's own, untouched.
// - Backspace takes back one code point, as Qt's does in every script (a skin tone, a
//   flag's second letter, a vowel sign), never half of one.
// - An input method's replacement, and a selection it makes, take whole code points:
//   input methods rework a syllable by its marks, and count by code points, which Qt hands
//   on as halves of a character written as two. A replacement that reaches past a
//   one-line field's end stops at the end.
// - A key that an input method lets through while it composes, in a one-line field, ends
//   the composition first (BoundTextEditor ends its own).
// - Text that a one-line field cuts short at its length (pasted, dropped, typed or
//   committed) goes in without the first half of a character written as two.
// - A click, a drag's end or a double click's word that Qt's layout places inside a
//   character (with some fonts, between an emoji and its skin tone after a Thai word, or
//   inside a Devanagari conjunct) goes to the edge of that character painted nearer the
//   pointer.
//
// Call it before anything else watches the field's events (an event filter of its own):
// what watches it later still sees each key before the field does.
void editByWholeCharacters(QLineEdit& field);
void editByWholeCharacters(QTextEdit& field);
