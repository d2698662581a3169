#pragma once
// The project as the main form holds it for the whole run: project state,
// the chosen panel's memory map, controller and link settings, and the
// project-wide records. Data only; the operations live with the subsystems
// that own them. Reached through Gorm(), so a test can build a project
// without any window.
#include "model/devicerec.h"
#include "model/pgdatastr.h"
#include "objects/kaobjtype.h"
#include "objects/panelrecords.h"
#include "platform/gfx/font.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TProjectModel {
public:
    TProjectModel();

    // --- form-wide ---
    gfx::Font Font; // given to new object images; stands in for fonts not installed
    QStringList MsgList; // message n is MsgList[n]
    int LangIndex = 0; // 0 Traditional Chinese, 1 Simplified Chinese, 2 English (set at start)
    std::uint16_t SysLangId = 0; // the system's language at start; recorded only
    bool MsgWinFloating = false; // the check-result window floats rather than docks

    // --- project state ---
    QString ProjFileName; // without folder and extension
    QString AppPath; // program folder, with a final separator
    QString UserPath; // per-user folder for what the program writes, with a final separator
    QString TmpFilePath; // program folder + project name + ".tmp"
    QString CaptionPrefix;
    // The project dialogs' state: the open dialog's file name is the
    // project's full path, its folder the project's folder; the save
    // dialog's folder is where Save writes.
    QString OpenDlgFileName;
    QString OpenDlgInitialDir;
    QString SaveDlgFileName;
    QString SaveDlgInitialDir;
    QString BmpDlgDir; // the picture dialog's folder
    bool Modified = false; // changed since saved
    bool Compiled = false; // image up to date
    bool HasProjFile = false;
    int ViewMode = 3; // 1 start screen, 2 user-menu screens, 3 screen pages
    bool EditSysLevel = false; // dialogs edit the project's records, else the active page's
    std::int16_t PlcType = 87; // machine id of the controller
    std::int16_t MmiType = 0; // panel model index
    int CurVersion = kCurrentDataVersion;
    int FileVersion = 0;
    // The version an older project file had when it was converted on
    // loading; 0 once it is saved again, or when no conversion took place.
    int ConvertedFromVersion = 0;
    int ProjDpi = 0;
    std::vector<std::unique_ptr<PgDataStr>> PageRecs; // one per page, by index
    PgDataStr* CurPageRec = nullptr; // compiled, opened or created last
    std::vector<std::unique_ptr<PgDataStr>> UserMenuRecs;
    std::unique_ptr<PgDataStr> StartScreenRec;
    std::vector<std::uint8_t> ImageBuf; // the panel memory image
    int ImageLen = 0;
    int CommonAreaLen = 0;
    QStringList PageOffsets; // decimal offsets into the image
    QStringList UserMenuOffsets;
    std::vector<std::uint32_t> PageTableBuf;
    int PageTableLen = 0;
    QStringList RecentFiles; // most recent first, at most 5
    bool AutoSave = false;
    int AutoSaveMinutes = 0; // 1 or more: interval; -1 or 0: save before each compile
    int AutoSaveTimerId = 0;
    int PageZoom = 1;
    int GeomPenWidth = 1; // pen of new shapes: 1 to 3
    std::uint8_t GeomPenStyle = 0; // 0 solid, 2 dotted

    // --- memory map and panel model (ends exclusive) ---
    std::uint32_t ObjDataAddr = 0, ObjDataAddrEnd = 0;
    std::uint32_t CommCodeAddr = 0, CommCodeAddrEnd = 0;
    std::uint32_t ObjPageAddr = 0, ObjPageEnd = 0;
    std::uint32_t StartCanvas = 0, EndCanvas = 0;
    std::uint32_t MainMenuAddr = 0, MainMenuEnd = 0;
    std::uint32_t ParaAddr = 0, ParaEnd = 0;
    int GridWidth = 1; // screen pixels per panel pixel
    int GridHeight = 1;
    bool HasRtc = true;
    int PanelFwVersion = 0; // 100 or more: the long system area
    // The panel's communication-code file as the panel reported it; the time
    // becomes the local file's when a download sends that file.
    std::uint32_t FwFileLen = 0;
    std::uint32_t FwFileTime = 0;

    // --- controller and link settings ---
    std::uint8_t DefStation = 1; // of new device references
    std::uint8_t DefPort = 0; // 0 COM1, 1 COM2
    std::uint8_t LinkStation = 1;
    std::uint8_t Com1Param = 4, Com2Param = 4;
    std::uint8_t PlcSlaveMode = 0; // 0 none, 1 both ports, 2 COM1, 3 COM2
    bool Com1Slave = false, Com2Slave = false; // the panel is the slave on that port
    bool PortForAll = true, StationForAll = true;
    bool EnableUD = false; // the Up and Down keys may be bound to objects and keys
    int ReplyTimeoutTicks = 36; // port timer ticks of 55 ms a reply may take
    // The panel's own bit memory "@B" and word memory "@V"; rebuilt at every
    // device-file read.
    TDeviceRec HmiBitDev = TDeviceRec::HmiBitDevice();
    TDeviceRec HmiWordDev = TDeviceRec::HmiWordDevice();

    // --- project records ---
    std::array<TPgFunKeyRec, kFunKeyCount> SysFunKeys{};
    std::array<std::uint8_t, kFunKeyCount> SysFunKeyUsed{};
    std::vector<std::unique_ptr<TPgJmpRec>> SysPgJumps; // at most 20
    TPgJmpRec* CurSysPgJump = nullptr; // appended last
    std::array<TPgSysRec, 2> SysPgSysRecs{}; // [0] buzzer, [1] LED
    TMacPowerOnRec PowerOnRec{};
    TPLCValSetRec ClockRec{};
    TParaDataSetRec ParaRec{};
    std::array<TPasswordRec, kPasswordCount> Passwords{};
    std::uint8_t KeyStrStation = 0, KeyStrPort = 0, KeyStrStartChar = 0, KeyStrEndChar = 0;
    std::array<std::uint8_t, 16> KeyStrCodes{};
    // The key-string settings as last saved, read or started; a close asks
    // to save when they differ.
    std::vector<std::uint8_t> KeyStrStored;
    std::array<TPLCValSetRec, 2> SysExtRefs{}; // two more references of the system area
    std::array<std::int32_t, 2> SysExtValues{};
};

// The one project model of the run.
TProjectModel& Gorm();
// Replace it with a freshly constructed one (tests; the main form at start).
void ResetGorm();
