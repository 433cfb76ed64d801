// The knit table of the knit dialog: every row of the pattern as a strip of
// stitch cells in the yarn colours, the row number at both ends, the row
// being knitted selected.
//
//   CB_KnitTable  a list view of the form becomes the knit table over the
//                 collection table "KnitTable" and its palette
//                 "KnitTablePalette". Only the rows in sight are painted.
//                 When the knit thread moves the table's selection to the
//                 row it asks for, the view follows and keeps that row in
//                 sight (unless the user scrolled away), and the start row,
//                 the yarn colour and the carriage pictures follow it; the
//                 run goes on. A row the user chooses does the same, and
//                 stops a run under way so that Knit starts there.
//
// GUI thread only.
#pragma once

#include <cstdint>

class QListView;
struct Coll;
struct DiaItem;

// Makes `view` show the table "KnitTable" of `coll` as the knit table: the
// model over the collection and the delegate that paints the rows, without
// the dialog's selection rules. CB_KnitTable starts with it; the painting
// benchmark uses it for a view of its own.
void knitTableAttach(QListView* view, Coll* coll);

int CB_KnitTable(DiaItem* item, int event, intptr_t value1, intptr_t value2);
