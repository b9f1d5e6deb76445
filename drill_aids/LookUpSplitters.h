// The splitters of the drill's look-up panel: a splitter label let go over a neighbouring pane moves
// the boundary there, narrowing the column on the pane's side and widening the other.
#pragma once

#include <array>

// A control's place in twips, as the form holds it.
struct SplitterRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const SplitterRect&) const = default;
};

// The controls the splitters move: the three columns (caption, look-up box, spin button, entry pane),
// the three splitters and the practice-log pane.
struct LookUpColumns {
    std::array<SplitterRect, 3> Label3, Text3, UpDown1, RichTextBox3;
    SplitterRect Label5, Label6, Label7;  // after columns 0, 1 and 2
    SplitterRect RichTextBox1;            // the log pane, right of Label7
    bool operator==(const LookUpColumns&) const = default;
};

enum class SplitterLabel { Label5, Label6, Label7, None };
enum class DropPane { Column0, Column1, Column2, Log };

// A splitter pressed `dragStartX` twips inside its left edge and let go `x` twips inside `target`.
// Moves the boundary by the distance between the two points toward the target, when the pairing is one
// that acts and the boxes and panes keep their least widths (a look-up box more than 300 twips, the log
// pane more than 500); true when it moved. After any drop on an entry pane the tops of Label5 and
// Label6 go to -5000, whether the boundary moved or not.
bool dropSplitter(LookUpColumns& c, SplitterLabel splitter, DropPane target, double x, double dragStartX);
