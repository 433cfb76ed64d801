// English texts of the numbered user messages. Titles are messages too
// (3001, 3004, 3006, 3031, 3060, 3072, 3074); the descriptions of the
// open-file dialog's file types are the ids 3063 to 3123 (the patterns that
// go with them are the program's own table).
#include <cstddef>

#include "LpUtil/strings.h"

#include "platform/hook_slot.h"

namespace {

// A text and the number it is looked up by. stringEnglish returns the text pointer itself, without
// a copy, which works because string literals last for the whole program.
struct StringRow {
  int id;
  const char* text;
};

// Sorted by id.
constexpr StringRow kStrings[] = {
    {3001, "TN7 Link"},
    {3002, "The link to the box on port %s could not be started (system error %d)."},
    {3003, "No box answers on port %s. Check the cable and the port, then try again."},
    {3004, "Choose pattern"},
    {3005, "No pattern was chosen."},
    {3006, "Current pattern"},
    {3007, "The file %s has no extension, so its pattern format is unknown."},
    {3008, "The pattern file %s cannot be read: its format is not known or the file is damaged."},
    {3009, ">>Printing..."},
    {3011, "The help file %s is missing."},
    {3014, "Link to the box"},
    {3015, "The link to the box has stopped (code 0x%X)."},
    {3016, "The port %s cannot be opened (system error %d)."},
    {3017, "The box sent reply %d to request %d."},
    {3018, "The box refused the request (status 0x81)."},
    {3019, "The box refused the request (status 0x82)."},
    {3020, "The box refused the request (status 0x83)."},
    {3021, "The box refused the request (status 0x84)."},
    {3022, "The box refused the request (status 0x85)."},
    {3023, "The box refused the request (status 0x86)."},
    {3024, "The box refused the request (status 0x87)."},
    {3025, "The box refused the request (status 0x88)."},
    {3026, "The box refused the request (status 0x89)."},
    {3027, "The box refused the request (status 0x8A)."},
    {3028, "The box refused the request (status 0x8A, %s side, %u, %u)."},
    {3029, "The box refused the request (status 0x8C)."},
    {3030, "The operation failed with code %d."},
    {3031, "Pattern conversion"},
    {3032, "No answer from the box to the pattern header (code %d)."},
    {3033, ">>Send aborted"},
    {3034, "No answer from the box to a pattern row (code %d)."},
    {3035, "No answer from the box to the end of the pattern (code %d)."},
    {3036, "The box holds a pattern with checksum %s, but %s was sent."},
    {3037, ">>Send finished"},
    {3038, "No pattern file was chosen."},
    {3039, "The file %s has no extension, so its pattern format is unknown."},
    {3040, "The pattern file %s cannot be read."},
    {3041, "The pattern has %d colours in one row; only 2 to 6 colours can be knitted."},
    {3042, "The pattern has %d colours in one row; end needle selection works with two colours only."},
    {3043, "The pattern has %d colours in one row: choose skip stitch, fairisle rib or jacquard."},
    {3044, "Exchange and negative need exactly two colours in every row; the pattern has %d."},
    {3045, "This technique works on pairs of rows, and the pattern has an odd number of rows."},
    {3046, "The pattern would become too large for the box (%s: %d rows of %d stitches)."},
    {3047, "Skip stitch needs each pair of rows to be the same, but rows %d and %d differ."},
    {3048, "Fairisle rib is not possible with the colours of this pattern."},
    {3049, "The machine has %d needles but the pattern is %d stitches wide. Choose another file?"},
    {3050, "The machine needs at least %d stitches but the pattern is %d stitches wide. Choose another file?"},
    {3051, "No answer from the box to the pattern status request (code %d)."},
    {3052, "No answer from the box to a row request (code %d)."},
    {3053, "No answer from the box to the cam setting (code %d)."},
    {3054, "Receiving from the box failed (code %d)."},
    {3055, "The pattern in the box does not match any pattern sent from this computer."},
    {3056, "The calibration was stopped by the box."},
    {3057, "The calibration is stopping; the dialog closes after the next reply."},
    {3058, "End needle selection cannot be combined with skip stitch, fairisle rib or jacquard."},
    {3059, "Choose only one of skip stitch, fairisle rib and jacquard."},
    {3060, "Calibration"},
    {3061, "left"},
    {3062, "right"},
    {3063, "All pattern files"},
    {3064, "Design charts (.pat)"},
    {3065, "Windows bitmaps (.bpt)"},
    {3066, ">>Sending..."},
    {3067, ">>Send cancelled"},
    {3068, "Windows bitmaps (.bmp)"},
    {3069, "Port"},
    {3070, "The adapter on this port was unplugged."},
    {3071, "Open pattern"},
    {3072, "Read pattern"},
    {3073, ">>Retrieving..."},
    {3074, "Knitting"},
    {3075, ">>Knitting"},
    {3076, "The box refused the request (status 0x8B, %s side, %u, %u)."},
    {3077, ">>Retrieval finished"},
    {3078, ">>Knitting finished"},
    {3079, "Stitch charts (.stc)"},
    {3080, "Chart files (.sbr)"},
    {3081, "Chart files (.dat)"},
    {3082, "CUT pictures (.cut)"},
    {3083, "PCX pictures (.pcx)"},
    {3084, "Chart files (.cst)"},
    {3085, "Chart files (.stp)"},
    {3086, "Lace pattern fault: %s in row %d at stitch %d."},
    {3087, "three holes side by side"},
    {3088, "a stitch symbol out of place"},
    {3089, "a transfer chain that does not end"},
    {3090, "a hole above a hole"},
    {3091, "Text patterns (.txt)"},
    {3092, "A knit option is not valid: %s."},
    {3093, "Chart files (.nit)"},
    {3094, "The position lies farther from the middle than the pattern is wide."},
    {3095, "Netpbm bitmaps (.pbm)"},
    {3096, "Netpbm grey maps (.pgm)"},
    {3097, "Netpbm pixel maps (.ppm)"},
    {3098, "Chart files (.ksw)"},
    {3099, "Pattern libraries (.ksl)"},
    // The type texts of a pattern library's entries, by the lowest type bit
    // (3100 + bit 0 to 17), then "none of those bits" and "no type at all".
    {3100, "Fair isle"},
    {3101, "Tuck stitch"},
    {3102, "Slip stitch"},
    {3103, "Lace"},
    {3104, "Fine lace"},
    {3105, "Thread lace"},
    {3106, "Weaving"},
    {3107, "Plating"},
    {3108, "Single-bed jacquard"},
    {3109, "Double-bed jacquard"},
    {3110, "Skip stitch"},
    {3111, "Fairisle rib"},
    {3112, "Intarsia"},
    {3113, "Cable"},
    {3114, "Motif"},
    {3115, "Border"},
    {3116, "Lettering"},
    {3117, "Picture"},
    {3118, "Other type"},
    {3119, "No type"},
    {3120, "PCX pictures (.qpa)"},
    {3121, "Chart files (.mt)"},
    {3122, "The converted pattern could not be saved as %s; knitting it will not find it."},
    {3123, "Chart files (.mtf)"},
    {3124, "Birdseye needs a pattern of exactly two colours; the step is skipped."},
    {3125, "The pattern in the box is incomplete: its send did not finish, so the box never confirmed it. Send the pattern again before knitting."},
    // Labels of the box's fields in the status and identity dialogs.
    {5001, "Firmware major version"},
    {5002, "Firmware minor version"},
    {5003, "Year made"},
    {5004, "Serial number"},
    {5005, "Month made"},
    {5006, "Memory type"},
    {5007, "Memory chips"},
    {5008, "Status"},
    {5009, "Connection"},
    {5010, "Port"},
    {5011, "Counter"},
    {5012, "Status code"},
    {5013, "Direction"},
    {5014, "Rows"},
    {5015, "Stitches"},
    {5016, "Checksum"},
    {5017, "Pattern name"},
    {5018, "Carriage side"},
    {5019, "Current row"},
    {5020, "Temperature (°C)"},
    {5021, "Reset cause"},
    {5022, "Info bits"},
    // Hints for a port table that lacks the box's port (box/port_hints.h).
    {5101, "No serial port may be opened: join the group dialout (sudo usermod -aG dialout $USER), "
           "then log out and in again."},
    {5102, "An FTDI adapter is plugged in but has no port: the braille display service brltty has "
           "probably taken it. Without a braille display, remove it (sudo apt remove brltty) and "
           "plug the adapter in again."},
};

// The conversion letters that stringFill treats as a field. The letter only marks where the field
// ends; it does not change how the value is written. Length modifiers are not accepted, so "%ld"
// stays in the text as it is and uses up no value.
bool isField(char c) { return c == 's' || c == 'd' || c == 'u' || c == 'X' || c == 'x' || c == 'i'; }

}  // namespace

// Binary search, so a new row must go in at its place by id; a row out of order could be missed,
// or hide others. An id in a gap gives null: for 3010 the range shrinks until lo and hi both stand
// on the row of 3011, and the loop ends.
const char* stringEnglish(int id) {
  // The range is half-open: lo is the first candidate and hi is one past the last. Its size comes
  // from the array, so added rows are searched without further change.
  size_t lo = 0, hi = sizeof kStrings / sizeof kStrings[0];
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (kStrings[mid].id == id) return kStrings[mid].text;
    if (kStrings[mid].id < id) {
      // Row mid has already been compared, so it must be left out. With lo = mid, a range of one
      // row would give the same mid again and the loop would not end.
      lo = mid + 1;
    } else {
      // hi is exclusive, so this also drops row mid.
      hi = mid;
    }
  }
  return nullptr;
}

namespace {

// Holds the one provider slot that stringSetProvider writes and stringText reads. As a local
// static it is built on first use, whatever the order in which other files' globals are
// initialised.
HookSlot<StringProvider>& provider() {
  static HookSlot<StringProvider> p;
  return p;
}

}  // namespace

// Function and context are set in one call, as stringText takes them out in one call. Texts
// already handed out are not affected; only later lookups use the new provider.
void stringSetProvider(StringProvider p, void* context) { provider().set(p, context); }

// The English table decides which ids exist. The provider is asked only for an id that has an
// English row, so it can replace a text but not add one; a new message needs its row here first.
const char* stringText(int id) {
  const char* english = stringEnglish(id);
  if (english == nullptr) return nullptr;
  const auto [p, context] = provider().get();
  if (p == nullptr) return english;
  const char* text = p(context, id, english);
  // A provider may return null for a text it has no translation for; the English text is then
  // used, so a known id does not give null.
  return text != nullptr ? text : english;
}

// Values are copied in as ready text, so width and number base must be applied by the caller:
// "code 0x%08X" with the value "1F" gives "code 0x1F", without padding. The format must not be
// null; stringFormat checks that before it calls.
std::string stringFill(const char* format, std::span<const std::string> values) {
  std::string out;
  size_t next = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    // This test comes before the field scan, so "100%%" gives "100%" and uses up no value. Reading
    // p[1] is within bounds because *p is not the terminator.
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    // Skip flags and width ("%02X") up to the conversion letter.
    const char* q = p + 1;
    while (*q != '\0' && (*q == '0' || *q == '-' || (*q >= '1' && *q <= '9'))) ++q;
    // A percent sign that starts no field is kept, and the scan goes on with the character after
    // it, so "50% off" comes out unchanged. A percent sign at the very end also lands here,
    // because q then stands on the terminator.
    if (!isField(*q)) {
      out += *p;
      continue;
    }
    // next advances even when no value is left, so the remaining fields come out empty: "%s: %d"
    // with only "COM1" gives "COM1: ".
    if (next < values.size()) out += values[next];
    ++next;
    // p moves to the conversion letter, and the loop's own step then passes it; otherwise the
    // width and letter would be copied as text.
    p = q;
  }
  return out;
}

// The text comes through stringText, so a provider's translation is filled in the same way. Values
// go in by position, so a translation must keep the fields in the English order: 3028 expects the
// side first and then the two numbers. For an id without text, such as 9999 with the values "4"
// and "COM1", the result is "Message 9999 4 COM1", so the values are still shown.
std::string stringFormat(int id, std::span<const std::string> values) {
  const char* text = stringText(id);
  if (text != nullptr) return stringFill(text, values);
  std::string out = "Message " + std::to_string(id);
  for (const auto& v : values) {
    out += ' ';
    out += v;
  }
  return out;
}
