// Every collection item the programs bind to or exchange, by name.
//
// The dialogs bind their fields to collection items by name, the worker
// threads report their progress through items, and lptool prints them, so
// an item's name is an interface: it is spelled here once, and every user
// in LpUtil/ and tools/ names the constant. The collection compares names
// without regard to ASCII case; each item still has one spelling, the one
// below.
//
// Naming: a constant is kItem followed by the item's name with its first
// letter in upper case and the underscores dropped ("piRow" -> kItemPiRow,
// "KnitTable_YPos" -> kItemKnitTableYPos, "_Status" -> kItemStatus), so an
// item name read in a dialog form gives its constant.
//
// A few items are written by platform/ and Common/, which lie below LpUtil/
// and keep their own spelling (the settings table of platform/settings.h,
// the library reader of Common/library.cpp). They are listed here too, so
// that kAllItems holds every item a dialog may bind to; the items test
// checks that the two spellings agree.
//
// Mailbox names ("VT", "VTKnit", ...) and collection names
// ("CalibrateColl") are not items; they stay with the link and the command
// that own them.
#pragma once

// ---- settings (platform/settings: read at start-up, written on the way out) ----
inline constexpr const char* kItemPort1 = "Port1";                  // serial port name of the box
inline constexpr const char* kItemMachine = "Machine";              // also a knit option
inline constexpr const char* kItemNeedles = "Needles";              // also a knit option
inline constexpr const char* kItemLanguage = "Language";
inline constexpr const char* kItemCurrentFolder = "CurrentFolder";
inline constexpr const char* kItemCurrentPattern = "CurrentPattern";
inline constexpr const char* kItemCurrentPatternBmp = "CurrentPatternBmp";
inline constexpr const char* kItemShowPrintDialog = "ShowPrintDialog";
inline constexpr const char* kItemCustomColors = "CustomColors";
inline constexpr const char* kItemToolTips = "ToolTips";

// ---- the link (protocol_thread.h) -----------------------------------------------
inline constexpr const char* kItemProtocolThread = "ProtocolThread";  // handle of the running thread

// ---- knit options (knit_options.h), in the options' collection order --------------
inline constexpr const char* kItemWidth = "Width";
inline constexpr const char* kItemLeftMargin = "LeftMargin";
inline constexpr const char* kItemRightMargin = "RightMargin";
inline constexpr const char* kItemCenter = "Center";
inline constexpr const char* kItemRepeat = "Repeat";
inline constexpr const char* kItemWrap = "Wrap";  // also read by the knitting run
inline constexpr const char* kItemDoubleRows = "DoubleRows";
inline constexpr const char* kItemDoubleSts = "DoubleSts";
inline constexpr const char* kItemMirror = "Mirror";
inline constexpr const char* kItemChevron = "Chevron";
inline constexpr const char* kItemMirrorV = "MirrorV";
inline constexpr const char* kItemReflection = "Reflection";
inline constexpr const char* kItemUpsideDown = "UpsideDown";
inline constexpr const char* kItemReversed = "Reversed";
inline constexpr const char* kItemNegative = "Negative";
inline constexpr const char* kItemExchange = "Exchange";
inline constexpr const char* kItemBirdseyeL = "BirdseyeL";
inline constexpr const char* kItemBirdseyeR = "BirdseyeR";
inline constexpr const char* kItemSpaced = "Spaced";
inline constexpr const char* kItemEndNeedles = "EndNeedles";
inline constexpr const char* kItemSkipStitch = "SkipStitch";
inline constexpr const char* kItemFairisleRib = "FairisleRib";
inline constexpr const char* kItemJacquard = "Jacquard";
inline constexpr const char* kItemDoubleBed = "DoubleBed";
inline constexpr const char* kItemStartPos = "StartPos";
inline constexpr const char* kItemMinNeedles = "MinNeedles";
inline constexpr const char* kItemPILeft = "PI_Left";
inline constexpr const char* kItemPIRight = "PI_Right";
inline constexpr const char* kItemPIBottom = "PI_Bottom";
inline constexpr const char* kItemPITop = "PI_Top";
// Optional option; also the carriage position of the knit status.
inline constexpr const char* kItemPosition = "Position";

// ---- the connection and the firmware update (connect.h, firmware_update.h) --------
inline constexpr const char* kItemMajorVersion = "MajorVersion";  // also in the identity
inline constexpr const char* kItemMinorVersion = "MinorVersion";  // also in the identity
inline constexpr const char* kItemFirmwareOK = "FirmwareOK";
inline constexpr const char* kItemPattern = "Pattern";  // name of the pattern the box holds
inline constexpr const char* kItemFirmwareUpdateResult = "FirmwareUpdateResult";
// The update's progress, as its dialog shows it.
inline constexpr const char* kItemFirmwarePhase = "FirmwarePhase";        // what lploader does now
inline constexpr const char* kItemFirmwareProgress = "FirmwareProgress";  // 0 to 100
inline constexpr const char* kItemFirmwareOutput = "FirmwareOutput";      // lploader's last message
inline constexpr const char* kItemFirmwareDone = "FirmwareDone";          // 1 once lploader has ended

// ---- what the box reports (status.h) ------------------------------------------------
inline constexpr const char* kItemStatusCode = "StatusCode";
// pattern status
inline constexpr const char* kItemDir = "Dir";
inline constexpr const char* kItemNRows = "nRows";
inline constexpr const char* kItemNStitches = "nStitches";
inline constexpr const char* kItemChecksum = "Checksum";
inline constexpr const char* kItemName = "Name";  // also the library's chosen pattern
// our own record of the send (send_state.h): "complete", "incomplete", or absent
// when the box's pattern was not sent from here
inline constexpr const char* kItemStored = "Stored";
// knit status (with Position)
inline constexpr const char* kItemIRow = "iRow";
inline constexpr const char* kItemTemperature = "Temperature";
// identity (with MajorVersion, MinorVersion)
inline constexpr const char* kItemResetCause = "ResetCause";
inline constexpr const char* kItemInfoBits = "InfoBits";
inline constexpr const char* kItemInterface = "Interface";
inline constexpr const char* kItemMemoryType = "MemoryType";
inline constexpr const char* kItemChips = "Chips";
inline constexpr const char* kItemYear = "Year";
inline constexpr const char* kItemMonth = "Month";
inline constexpr const char* kItemSerial = "Serial";
inline constexpr const char* kItemCounter = "Counter";

// ---- transfers: send, retrieval and knitting share these (send.h, retrieve.h, knit.h) --
inline constexpr const char* kItemPChecksum = "pChecksum";  // 16 upper-case hex digits
inline constexpr const char* kItemPnRows = "pnRows";
inline constexpr const char* kItemPnStitches = "pnStitches";
inline constexpr const char* kItemProgressRange = "ProgressRange";
inline constexpr const char* kItemPiRow = "piRow";
inline constexpr const char* kItemProgress = "Progress";
inline constexpr const char* kItemStatus = "_Status";  // the status line
inline constexpr const char* kItemPatternDump = "PatternDump";
inline constexpr const char* kItemCancelling = "Cancelling";
inline constexpr const char* kItemInProgress = "InProgress";
inline constexpr const char* kItemXfrComplete = "XfrComplete";
inline constexpr const char* kItemBinaryChecksum = "BinaryChecksum";
inline constexpr const char* kItemSti = "Sti";  // the pattern image last sent

// ---- the knitting run (knit.h) --------------------------------------------------------
inline constexpr const char* kItemKnitting = "Knitting";
inline constexpr const char* kItemHKnitThread = "hKnitThread";
inline constexpr const char* kItemKnitTable = "KnitTable";
inline constexpr const char* kItemKnitTablePalette = "KnitTablePalette";
inline constexpr const char* kItemKnitTableYPos = "KnitTable_YPos";
inline constexpr const char* kItemCurrentContrastColor = "CurrentContrastColor";
inline constexpr const char* kItemPiStartRow = "piStartRow";
inline constexpr const char* kItemRowsKnitted = "RowsKnitted";
inline constexpr const char* kItemPCamLeft = "pCamLeft";
inline constexpr const char* kItemPCamRight = "pCamRight";
inline constexpr const char* kItemPatStruct = "PatStruct";
inline constexpr const char* kItemLeft = "Left";    // carriage picture: "carriage" or "dot"
inline constexpr const char* kItemRight = "Right";  // carriage picture: "carriage" or "dot"
inline constexpr const char* kItemKnitLastRow = "KnitLastRow";  // the last row the box reported knitted (0: none)
inline constexpr const char* kItemKnitResume = "KnitResume";    // a run continues after this row (0: a fresh start)
inline constexpr const char* kItemKnitLinkLost = "KnitLinkLost";  // 1 after a run ended on a lost link

// ---- calibration, in the collection "CalibrateColl" (calibrate.h) -------------------
inline constexpr const char* kItemCalibrating = "Calibrating";
inline constexpr const char* kItemCalibrateInProgress = "CalibrateInProgress";
inline constexpr const char* kItemPC1Before = "PC1Before";
inline constexpr const char* kItemPC1After = "PC1After";
inline constexpr const char* kItemPC2Before = "PC2Before";
inline constexpr const char* kItemPC2After = "PC2After";
inline constexpr const char* kItemDirection = "Direction";
inline constexpr const char* kItemBits = "Bits";
// The bars: the "before" count of each sensor and "before" + "after" as the
// range, per direction of the pass (r2l: right to left, l2r: left to right).
inline constexpr const char* kItemPc1r2l = "pc1r2l";
inline constexpr const char* kItemPc1r2lrange = "pc1r2lrange";
inline constexpr const char* kItemPc2r2l = "pc2r2l";
inline constexpr const char* kItemPc2r2lrange = "pc2r2lrange";
inline constexpr const char* kItemPc1l2r = "pc1l2r";
inline constexpr const char* kItemPc1l2rrange = "pc1l2rrange";
inline constexpr const char* kItemPc2l2r = "pc2l2r";
inline constexpr const char* kItemPc2l2rrange = "pc2l2rrange";

// ---- the windowed program: start-up, configuration, language, About (gui/) ---------
inline constexpr const char* kItemTarravelle = "Tarravelle";  // 1, or 0 in maintenance (the choice menu)
inline constexpr const char* kItemPorts = "Ports";            // table: Port1, Description
inline constexpr const char* kItemPortsHint = "PortsHint";    // why the box's port may not show ("" when nothing to mend)
inline constexpr const char* kItemLpRes = "LpRes";            // the resource package in use
inline constexpr const char* kItemLanguages = "Languages";    // table: Language, LpRes (language choice)
inline constexpr const char* kItemMethod = "Method";          // colour count of the current pattern
inline constexpr const char* kItemLace = "Lace";              // 1 for a stitch-symbol (lace) pattern
inline constexpr const char* kItemPattern2Load = "Pattern2Load";  // file name of the pattern being converted
inline constexpr const char* kItemMachineTable = "MachineTable";  // table: Machine, Needles, MinNeedles
inline constexpr const char* kItemTarravelleVersion = "TarravelleVersion";
inline constexpr const char* kItemTarravelleCopyright = "TarravelleCopyright";
inline constexpr const char* kItemWinVer = "WinVer";  // the system's description
// The knit dialog.
inline constexpr const char* kItemKnitSounds = "KnitSounds";  // setting: 1 plays the knitting sounds
inline constexpr const char* kItemKnitPatternName = "KnitPatternName";    // the box's pattern, in the title
inline constexpr const char* kItemCarriagePositions = "CarriagePositions";  // table: Side (Left, Right)
// In the presentation collection: where the next dialog goes (the dialog
// engine takes them once).
inline constexpr const char* kItemX0 = "_X0";
inline constexpr const char* kItemY0 = "_Y0";

// ---- the pattern library (Common/library.cpp, collection "PermColl") -----------------
inline constexpr const char* kItemKslTable = "KslTable";
inline constexpr const char* kItemPDir = "pDir";

// Every item above, once, for checks (a dialog binding to a name missing
// here is a typing error).
inline constexpr const char* kAllItems[] = {
    // settings
    kItemPort1, kItemMachine, kItemNeedles, kItemLanguage, kItemCurrentFolder, kItemCurrentPattern,
    kItemCurrentPatternBmp, kItemShowPrintDialog, kItemCustomColors, kItemToolTips,
    // the link
    kItemProtocolThread,
    // knit options
    kItemWidth, kItemLeftMargin, kItemRightMargin, kItemCenter, kItemRepeat, kItemWrap, kItemDoubleRows,
    kItemDoubleSts, kItemMirror, kItemChevron, kItemMirrorV, kItemReflection, kItemUpsideDown, kItemReversed,
    kItemNegative, kItemExchange, kItemBirdseyeL, kItemBirdseyeR, kItemSpaced, kItemEndNeedles, kItemSkipStitch,
    kItemFairisleRib, kItemJacquard, kItemDoubleBed, kItemStartPos, kItemMinNeedles, kItemPILeft, kItemPIRight,
    kItemPIBottom, kItemPITop, kItemPosition,
    // connection and firmware update
    kItemMajorVersion, kItemMinorVersion, kItemFirmwareOK, kItemPattern, kItemFirmwareUpdateResult,
    kItemFirmwarePhase, kItemFirmwareProgress, kItemFirmwareOutput, kItemFirmwareDone,
    // what the box reports
    kItemStatusCode, kItemDir, kItemNRows, kItemNStitches, kItemChecksum, kItemName, kItemStored, kItemIRow, kItemTemperature,
    kItemResetCause, kItemInfoBits, kItemInterface, kItemMemoryType, kItemChips, kItemYear, kItemMonth,
    kItemSerial, kItemCounter,
    // transfers
    kItemPChecksum, kItemPnRows, kItemPnStitches, kItemProgressRange, kItemPiRow, kItemProgress, kItemStatus,
    kItemPatternDump, kItemCancelling, kItemInProgress, kItemXfrComplete, kItemBinaryChecksum, kItemSti,
    // the knitting run
    kItemKnitting, kItemHKnitThread, kItemKnitTable, kItemKnitTablePalette, kItemKnitTableYPos,
    kItemCurrentContrastColor, kItemPiStartRow, kItemRowsKnitted, kItemPCamLeft, kItemPCamRight, kItemPatStruct,
    kItemLeft, kItemRight, kItemKnitLastRow, kItemKnitResume, kItemKnitLinkLost,
    // calibration
    kItemCalibrating, kItemCalibrateInProgress, kItemPC1Before, kItemPC1After, kItemPC2Before, kItemPC2After,
    kItemDirection, kItemBits, kItemPc1r2l, kItemPc1r2lrange, kItemPc2r2l, kItemPc2r2lrange, kItemPc1l2r,
    kItemPc1l2rrange, kItemPc2l2r, kItemPc2l2rrange,
    // the windowed program
    kItemTarravelle, kItemPorts, kItemPortsHint, kItemLpRes, kItemLanguages, kItemMethod, kItemLace, kItemPattern2Load,
    kItemMachineTable, kItemTarravelleVersion, kItemX0, kItemY0,
    kItemTarravelleCopyright, kItemWinVer, kItemKnitSounds, kItemKnitPatternName, kItemCarriagePositions,
    // the pattern library
    kItemKslTable, kItemPDir,
};
