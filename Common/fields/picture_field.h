// Picture and bitmap fields: two callbacks that let a dialog show pictures.
//
//   PictureFld  a picture file or picture resource of any kind Qt reads
//               (PNG, JPEG, GIF, BMP, icons) on a label. The value names
//               the picture: a file path; "=NAME", a picture of the program
//               itself; "PACKAGE|NAME", a picture of a resource package;
//               any other name that is no file, a picture of the program.
//               An empty value shows the program's "no_file" picture. A
//               file is read again only when its change or write time
//               differs from the last load. Without words the picture is
//               drawn at its own size, centred, its middle shown when it is
//               larger than the field; with the word "fit" (callback text
//               "PictureFld fit") it is scaled to the field keeping its
//               shape, without smoothing, so stitches stay sharp, and with
//               "grid" too, lines between the stitches (the items nStitches
//               and nRows of the dialog tell where) once they are far
//               enough apart.
//   BitmapFld   a Windows bitmap file (".bmp", ".bpt", ".tmp" with the
//               "BM" header) or a bitmap of the program on a button, a
//               check box (as their icon) or a field (centred, unscaled).
//               The word after the callback's name is the first picture
//               ("BitmapFld question.bmp"); a value "_table TAG" takes the
//               name from column 0 of the selected row of the table field
//               TAG. Ctrl+C puts the picture on the clipboard; Ctrl+V shows
//               the named file again.
//
// Program pictures are looked up, without regard to case, in the program's
// resource folder (dia_package.h: diaOwnResourceRoot) under pictures/,
// with the extensions png, jpg, gif, bmp and ico in that order.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <string>

struct DiaItem;

int PictureFld(DiaItem* item, int event, intptr_t value1, intptr_t value2);
int BitmapFld(DiaItem* item, int event, intptr_t value1, intptr_t value2);

// The bitmap resource shown when a bitmap field's name gives no bitmap.
inline constexpr const char* kBitmapFallback = "question";

// Where a picture of `width` x `height` pixels goes in a field of `fieldW` x
// `fieldH` when it is scaled to fit: the largest whole-pixel size of the same
// shape, centred. Pure; shared with the tests.
struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
};
PictureRect pictureFitRect(int width, int height, int fieldW, int fieldH);

// The spacing of the stitch grid drawn over a fitted pattern picture, in
// device pixels, or 0 when no grid is drawn: the picture must be drawn cell
// by cell (its width a multiple of `stitches`) and a cell must come out at
// least kGridMinCell pixels wide.
inline constexpr double kGridMinCell = 6.0;
double pictureGridCell(int pictureWidth, int stitches, const PictureRect& drawn);

// What a picture field shows, for tests: the pictures it has read so far
// (files and resources), the size of the one shown (0 x 0 when none) and
// whether it fits it to the field. False when `widget` is no picture field.
struct PictureFieldInfo {
  int loads = 0;
  int width = 0;
  int height = 0;
  bool fit = false;
};
bool pictureFieldInfo(const void* widget, PictureFieldInfo& out);

// The file behind a program picture name ("no_file", "=carriage", "dot"),
// "" when there is none.
std::string pictureResourcePath(const std::string& name);
