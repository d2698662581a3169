#pragma once
// The numbers of the messages in the message list (Gorm().MsgList, loaded
// from the message file of the current language). Code fetches a message
// as ui::MessageText(kMsg...), never by a bare number; the English texts
// beside the names are those of MultiLanEng.txt.

// --- checks of values and settings ---
inline constexpr int kMsgMaxValueError = 0; // "Max. Value Setting Error!!"
inline constexpr int kMsgMinValueError = 1; // "Min. Value Setting Error!!"
inline constexpr int kMsgMaxMinValueError = 2; // "Max. Value and Min. Value Setting Error!!"
inline constexpr int kMsgFieldValue = 4; // "Field value"
inline constexpr int kMsgSettingError = 5; // "Setting Error!!"
inline constexpr int kMsgReadFrameTypeError = 6;
inline constexpr int kMsgNotifyFrameTypeError = 7;
inline constexpr int kMsgWriteFrameTypeError = 8;
inline constexpr int kMsgAssociationEmpty = 9;
inline constexpr int kMsgConstantError = 10;
inline constexpr int kMsgStepValueError = 11; // "Plus and minus value setting Error!!"
inline constexpr int kMsgBoundError = 12; // "Settings of upper and lower bound Error!!"
inline constexpr int kMsgTargetPageError = 13; // "Conversion page setting Error!!"
inline constexpr int kMsgKeyUsed = 14; // "Key has been used!!"
inline constexpr int kMsgDeviceError = 17; // "Equipment input Error!!"
inline constexpr int kMsgTargetPageNotSet = 18; // "Conversion page is not set!!"
inline constexpr int kMsgConditionValueError = 22;
inline constexpr int kMsgDeviceNameError = 24; // "input of equipment name error!!"
inline constexpr int kMsgConditionsFull = 25; // "Conditional setting is full!!"
inline constexpr int kMsgOverMemory = 26; // "Editor is over memory range!!"
inline constexpr int kMsgCompileFailed = 27; // "Compile failed!!"

// --- the panel link ---
inline constexpr int kMsgReplyOverflow = 29; // "Communication port receives data that over range!!"
inline constexpr int kMsgCommunicationError = 30; // "Communication Error!!"

// --- project and program ---
inline constexpr int kMsgSaveProjectTo = 31; // "Do you want to save Project to " + name + "?"
inline constexpr int kMsgProgramName = 32; // "Quorrelix"

// --- object type names (note texts; notes of the types in between follow
// the object factory's table) ---
inline constexpr int kMsgStaticText = 36; // "Static Text"
inline constexpr int kMsgReadOut = 37;
inline constexpr int kMsgIndicator = 38;
inline constexpr int kMsgMultiStateIndicator = 39;
inline constexpr int kMsgStaticBitmap = 40;
inline constexpr int kMsgDynamicBitmap = 41;
inline constexpr int kMsgScale = 42;
inline constexpr int kMsgProgressBar = 43;
inline constexpr int kMsgCircleMeter = 44;
inline constexpr int kMsgSquareMeter = 45;
inline constexpr int kMsgPageNumber = 46; // "Page number": also read back from check lines
inline constexpr int kMsgMessageDisplay = 47; // also the check-result window's caption
inline constexpr int kMsgButton = 48;
inline constexpr int kMsgCurve = 49;
inline constexpr int kMsgXyCurve = 50;
inline constexpr int kMsgClockDisplay = 51;
inline constexpr int kMsgMultiStateBitmap = 52;
inline constexpr int kMsgUnits = 70;
inline constexpr int kMsgGeometricFigure = 71;
inline constexpr int kMsgNumericInput = 91;

inline constexpr int kMsgDeviceTypeMismatch = 53; // "Equipment type and equipment name is not corresponded!!"
inline constexpr int kMsgWriteTo = 54;
inline constexpr int kMsgRead = 55;
inline constexpr int kMsgMainScaleNotSet = 56;
inline constexpr int kMsgSubScaleNotSet = 57;
inline constexpr int kMsgMaxNotSet = 58;
inline constexpr int kMsgMinNotSet = 59;
inline constexpr int kMsgDeviceTypeError = 61; // "Equipment type input error!!"
inline constexpr int kMsgNoPanel = 62; // "Failed to connect with Qv."
inline constexpr int kMsgCompileDone = 63;
inline constexpr int kMsgStateCountNotSet = 64; // "Number of status is not set!!"
inline constexpr int kMsgLimitTypeError = 65;
inline constexpr int kMsgDeviceNumber = 66; // the device picker's number box
inline constexpr int kMsgAbsoluteAddress = 67;
inline constexpr int kMsgTransferDone = 68; // "Transmission finished!!"
inline constexpr int kMsgDiskFull = 69;
inline constexpr int kMsgConfirmDelete = 72; // "Are you sure to delete page " + entry + "?"
inline constexpr int kMsgListFileName = 73; // "File name" and a tab
inline constexpr int kMsgListObjectData = 74; // "object data" and a tab
inline constexpr int kMsgNoFileName = 75; // "Please input file name!!"
inline constexpr int kMsgPortUnavailable = 78;
// Numbers of their own: a port that goes away mid-transfer (followed by the
// port's path and the system's reason), and a typed port that does not exist
// (after its path).
inline constexpr int kMsgConnectionLost = 489;
inline constexpr int kMsgPortMissing = 490;
inline constexpr int kMsgPasswordError = 79;
inline constexpr int kMsgAskTransfer = 80;
inline constexpr int kMsgAskRecompile = 81;
inline constexpr int kMsgNoSuchFile = 82; // "No this file!!"
inline constexpr int kMsgMemoryUsed = 84; // followed by the percentage and "%"
inline constexpr int kMsgUserMenuLost = 86;
inline constexpr int kMsgDigitCountError = 87;
inline constexpr int kMsgState = 88; // "State"
inline constexpr int kMsgStateUnused = 89; // "The Set of this state is no use!!"
inline constexpr int kMsgButtonKindNotSet = 90;
inline constexpr int kMsgTextInput = 92;
inline constexpr int kMsgGraphicInput = 93;
inline constexpr int kMsgMachineTypeError = 95;
inline constexpr int kMsgFirmwareUnsupported = 98;
inline constexpr int kMsgMessageTooLong = 99;
inline constexpr int kMsgCurveCaption = 100; // "Curve"
inline constexpr int kMsgXyCurveCaption = 101; // "X-Y Curve"
inline constexpr int kMsgSavedNewVersion = 102;
inline constexpr int kMsgValueLengthError = 104; // "Value length not corresponded!!"
inline constexpr int kMsgPanelTime = 105; // "Qv Time"
inline constexpr int kMsgPlcTime = 106;
inline constexpr int kMsgUserLevelError = 107; // "User-Level set fail!!"
inline constexpr int kMsgSystem = 108; // "System": also read back from check lines
inline constexpr int kMsgFunctionKeySet = 109; // "Function key Set"
inline constexpr int kMsgRangeStateError = 111; // "Section state set fail!!"
inline constexpr int kMsgListTextData = 112;
inline constexpr int kMsgListDevice = 113;
inline constexpr int kMsgListAddress = 114;
inline constexpr int kMsgListPort = 115;
inline constexpr int kMsgListStates = 116;
inline constexpr int kMsgDpiDiffers = 118;
inline constexpr int kMsgMappingInexact = 120;
inline constexpr int kMsgReadBackupCopy = 121; // followed by the copy's path and "?"
inline constexpr int kMsgUpDownNotRedefinable = 122;
inline constexpr int kMsgUpDownHidesPages = 123; // then two line feeds, 129 and "?"
inline constexpr int kMsgTransferLastCompiled = 128;
inline constexpr int kMsgGoOn = 129;
inline constexpr int kMsgCopyUserMenu = 131;
inline constexpr int kMsgSettingCaption = 204; // after "Curve" or "X-Y Curve" in a caption
inline constexpr int kMsgReplacePage = 205;
inline constexpr int kMsgNoSystemFolder = 222; // then two line feeds and 223
inline constexpr int kMsgNotSaved = 223;
inline constexpr int kMsgPagesRoot = 269;
inline constexpr int kMsgBootScreen = 270; // the boot-screen root and window
inline constexpr int kMsgBitDeviceLabel = 289; // followed by a device name
inline constexpr int kMsgWordDeviceLabel = 290;
inline constexpr int kMsgPageOpenFailed = 292;
inline constexpr int kMsgPageAddFailed = 293;
inline constexpr int kMsgUnsupportedItems = 295; // then an empty line and 296
inline constexpr int kMsgRemoveUnsupported = 296;
inline constexpr int kMsgModemOnPort = 297;
inline constexpr int kMsgUseModemDialer = 298;
inline constexpr int kMsgProjectConditionsFull = 299;
inline constexpr int kMsgConditionEntriesFull = 302;
inline constexpr int kMsgParameterBlockClearsJumps = 303;
inline constexpr int kMsgConfirmMovePage = 304;
inline constexpr int kMsgFontMissingHead = 305; // + " " + font name + " " + 306
inline constexpr int kMsgFontMissingTail = 306;
inline constexpr int kMsgKeyStringNoChange = 307;
inline constexpr int kMsgTargetNotChoosable = 308;
inline constexpr int kMsgSourceNotChangeable = 309;
// then a blank and the number of pages
inline constexpr int kMsgDamagedPagesKeepJumps = 488;
// A text stored single-byte that the code page cannot hold: %1 its
// characters, %2 the code page.
inline constexpr int kMsgOutsideCodePage = 491;
// A title file whose count of titles is not the count of pages: %1 the file,
// %2 its titles, %3 the pages.
inline constexpr int kMsgTitleCountDiffers = 492;
// after "State" and its number; then the order's name in quotes
inline constexpr int kMsgStateOutOfOrder = 493;
// between a key's name and what holds it, after message 14
inline constexpr int kMsgKeyBoundTo = 494;
// the controller change's name for a controller's bare device numbers
inline constexpr int kMsgNumbersOnly = 495;
// before the devices a refused device field takes ("D0-D8191, M0-M1023")
inline constexpr int kMsgValidDevices = 496;
// before the lowest and the highest number a refused number field takes
inline constexpr int kMsgValidValues = 497;
// the button that stops a long command, on its progress dialog
inline constexpr int kMsgCancel = 498;
// the progress dialogs of Open all and of printing
inline constexpr int kMsgOpeningPages = 499;
inline constexpr int kMsgPrintingSheets = 500;

// --- the object listing's column labels ---
inline constexpr int kMsgLabelObjID = 137; // "Object ID"
inline constexpr int kMsgLabelObjName = 138;
inline constexpr int kMsgLabelObjLoc = 139;
inline constexpr int kMsgLabelObjSize = 140;
inline constexpr int kMsgLabelObjType = 141;
inline constexpr int kMsgLabelPage = 142; // "Page Number": Page and PageNum
inline constexpr int kMsgLabelReadAddr = 143;
inline constexpr int kMsgLabelReadID = 144;
inline constexpr int kMsgLabelReadPort = 145;
inline constexpr int kMsgLabelWriteAddr = 146;
inline constexpr int kMsgLabelWriteID = 147;
inline constexpr int kMsgLabelWritePort = 148;
inline constexpr int kMsgLabelCallAddr = 149;
inline constexpr int kMsgLabelCallID = 150;
inline constexpr int kMsgLabelCallPort = 151;
inline constexpr int kMsgLabelDescript = 152; // "Description"

// --- the modem dialer ---
inline constexpr int kMsgModemGaveUp = 464;
inline constexpr int kMsgModemTimeOver = 482;
inline constexpr int kMsgModemTimeLeft = 483; // + " " + seconds + " Sec"
// Numbers of their own: the neighbouring numbers are choice texts of the
// inspector.
inline constexpr int kMsgModemNoNumber = 484;
inline constexpr int kMsgModemResetting = 485;
inline constexpr int kMsgModemDialling = 486; // followed by the attempt number
inline constexpr int kMsgModemIdle = 487;

// --- choice texts of the inspector: first message of each group and the
// number of choices; choice i is message first + i ---
struct TMsgGroup {
    int First;
    int Count;
};
inline constexpr TMsgGroup kMsgFrameKinds{153, 6};
inline constexpr TMsgGroup kMsgTextDirections{159, 4};
inline constexpr TMsgGroup kMsgHorzPositions{163, 3};
inline constexpr TMsgGroup kMsgVertPositions{166, 3};
inline constexpr TMsgGroup kMsgValueWidths{169, 2};
inline constexpr TMsgGroup kMsgPanelPorts{171, 2};
inline constexpr TMsgGroup kMsgPanelFonts{173, 4};
inline constexpr TMsgGroup kMsgLampStates{177, 2};
inline constexpr TMsgGroup kMsgNoYes{179, 2};
inline constexpr TMsgGroup kMsgStateSteps{181, 2};
inline constexpr TMsgGroup kMsgScaleDirections{183, 2};
inline constexpr TMsgGroup kMsgTickSides{185, 4};
inline constexpr TMsgGroup kMsgDials{189, 2};
inline constexpr TMsgGroup kMsgMessageEffects{191, 3};
inline constexpr TMsgGroup kMsgEffectIntervals{199, 5};
inline constexpr TMsgGroup kMsgReferenceMemories{206, 2};
inline constexpr TMsgGroup kMsgClockSources{210, 2};
inline constexpr TMsgGroup kMsgClockKinds{212, 3};
inline constexpr TMsgGroup kMsgUnitKinds{215, 7};
inline constexpr TMsgGroup kMsgNotifyOrders{225, 2};
inline constexpr TMsgGroup kMsgNotifyStates{227, 2};
inline constexpr TMsgGroup kMsgButtonKinds{229, 13};
inline constexpr TMsgGroup kMsgStateModes{242, 3}; // two of them but for buttons
inline constexpr TMsgGroup kMsgButtonSurfaces{245, 5};
inline constexpr TMsgGroup kMsgDisplayTypes{250, 7}; // four of them for some rows
inline constexpr TMsgGroup kMsgFunctionKeys{271, 14};
inline constexpr TMsgGroup kMsgRangeOrders{285, 2};
inline constexpr TMsgGroup kMsgInputDisplayTypes{310, 5};

inline constexpr TMsgGroup kMsgChoiceGroups[] = {
    kMsgFrameKinds,   kMsgTextDirections, kMsgHorzPositions,   kMsgVertPositions,
    kMsgValueWidths,  kMsgPanelPorts,     kMsgPanelFonts,      kMsgLampStates,
    kMsgNoYes,        kMsgStateSteps,     kMsgScaleDirections, kMsgTickSides,
    kMsgDials,        kMsgMessageEffects, kMsgEffectIntervals, kMsgReferenceMemories,
    kMsgClockSources, kMsgClockKinds,     kMsgUnitKinds,       kMsgNotifyOrders,
    kMsgNotifyStates, kMsgButtonKinds,    kMsgStateModes,      kMsgButtonSurfaces,
    kMsgDisplayTypes, kMsgFunctionKeys,   kMsgRangeOrders,     kMsgInputDisplayTypes};

// The messages a message file must hold: one past the highest number.
inline constexpr int kMsgCount = 501;
