#pragma once
// The panel protocol dialog without its window: what it shows of the
// project, what OK stores, and the rewrite of the port and station of every
// device reference already in the project (page streams, project records
// and the live page).
#include "comm/comparam.h"

#include <cstdint>
#include <optional>
#include <vector>

class THmPageData;
class TProjectModel;

struct TFrmHMIProtoState {
    comm::TComParamItems Com1, Com2;
    bool Com1Slave = false, Com2Slave = false;
    int DefPort = 0; // 0 COM1, 1 COM2
    int DefStation = 1;
    bool PortForAll = true; // ChkBox_Port
    bool StationForAll = true; // ChkBox_UID
};

// What the rewrite writes into each reference; none leaves that byte alone.
struct TRefRewrite {
    std::optional<std::uint8_t> Port;
    std::optional<std::uint8_t> Station;
};

class TFrmHMIProtoLogic {
public:
    static TFrmHMIProtoState Load(const TProjectModel& g);

    // OK: the defaults, the boxes, the slave modes and both parameter bytes
    // are stored; the references are rewritten (livePage: the active page
    // window's page while screen pages are shown, else null); the project is
    // marked modified and not compiled and its common area dropped.
    static void Store(const TFrmHMIProtoState& state, TProjectModel& g, THmPageData* livePage);

    // The references of one page data stream. The walk stops at a damaged
    // record or a length of 0; the records before it are rewritten, and no
    // byte outside a record's own length is touched.
    static void RewriteStream(std::vector<std::uint8_t>& stream, const TRefRewrite& with);
    // The project-wide records (the clock record only when the model has a
    // clock).
    static void RewriteProjectRecords(TProjectModel& g, const TRefRewrite& with);
    // The live objects and records of an open page.
    static void RewritePage(THmPageData& page, const TRefRewrite& with);
};
