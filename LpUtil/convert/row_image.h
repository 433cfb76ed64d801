// The box row image and the pattern checksum.
//
// The box receives a pattern as packed bit rows: each row is the stitch
// count rounded up to a multiple of 16 bits, the stitches centred in it
// (left pad = (padded - stitches) / 2), most significant bit first, row 0
// (the bottom row, knitted first) first. A stitch's bit is 1 when it differs
// from the row's reference colour: the first stitch from the left whose
// palette entry is marked as the used main colour (flags 0x50), or the value
// 255 when the row has none.
//
// The 8-byte checksum ties a row image to the box: the box computes the same
// sum over what it received and the knitting run compares them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "Common/sti.h"

using PatternChecksum = std::array<uint8_t, 8>;

// The box keeps a row image in a 16-bit address space.
inline constexpr size_t kRowImageLimit = 65536;

// Padded width (stitches rounded up to a multiple of 16) and the image size
// for `rows` rows. False when the image would not stay below 65 536 bytes or
// the padded width does not fit 16 bits; the outputs are then undefined.
bool rowImageSize(uint16_t rows, uint16_t stitches, uint16_t& paddedWidth, size_t& bytes);

// Builds the row image of `image` (rows x stitches pixels, palette flags)
// into `out`, which must hold exactly the size rowImageSize gives.
// False when the sizes do not agree.
bool rowImageBuild(const Sti* image, std::span<uint8_t> out);

// The checksum of a row image of `rows` rows, `paddedWidth` bits each, for a
// carriage starting on side `startPos`. Only the low byte of the padded
// width enters byte 1 (the box does the same). `rowImage` must hold
// rows x paddedWidth / 8 bytes; a shorter span is summed as far as it goes.
PatternChecksum patternChecksum(std::span<const uint8_t> rowImage, uint16_t rows, uint16_t paddedWidth,
                                uint8_t startPos);

// 16 upper-case hex digits, byte 0 first.
std::string patternChecksumText(const PatternChecksum& sum);
