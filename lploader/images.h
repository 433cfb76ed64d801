// The firmware images built into lploader ("IDR_LP22", "IDR_LP23"), as
// Intel HEX text with CR LF line ends.
//
// The build either generates two test images (make_test_images.cpp: a
// plain test pattern, not code for the box) or, with the CMake option
// LP_FIRMWARE_DIR, takes genuine images IDR_LP22.hex and IDR_LP23.hex from
// that folder. loaderImagesAreTestImages() says which.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

struct LoaderEmbeddedImage {
  const char* resource;  // "IDR_LP22"
  const char* text;
  size_t size;
};

std::span<const LoaderEmbeddedImage> loaderEmbeddedImages();
bool loaderImagesAreTestImages();

// The image for a resource name, or null.
const LoaderEmbeddedImage* loaderFindImage(std::span<const LoaderEmbeddedImage> images, std::string_view resource);
