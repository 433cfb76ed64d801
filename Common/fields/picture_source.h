// Where the picture and bitmap fields find their pictures: program and
// package resources by name, and Windows bitmap files.
#pragma once

#include <QImage>

#include <string>

// The resource path of a picture name (see picture_field.h), "" when none.
// Declared in picture_field.h as well.
std::string pictureResourcePath(const std::string& name);

// A Windows bitmap file: the name must end in ".bmp", ".bpt" or ".tmp" (any
// case) and the file must start with "BM". A null image otherwise.
QImage bitmapFromFile(const std::string& path);
