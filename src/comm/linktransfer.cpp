// The transfers of the panel link: the common start (set baud, identify),
// the download of the project and of the user screens, the upload and the
// rebuild of the uploaded project. Each good reply moves the transfer on by
// one frame; every size the panel or the map gives is checked before a
// buffer is touched.
#include "panellink.h"

#include "comm/identifyreply.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/bigendian.h"
#include "project/commonarea.h"
#include "project/panelimage.h"
#include "project/projectlifecycle.h"
#include "project/projectnotifier.h"
#include "project/systemarea.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kBlock = comm::kBlockSize;
constexpr std::uint8_t kImageFill = 0xFF; // unwritten panel memory
constexpr std::uint8_t kScreenFill = 0; // a blank screen
constexpr std::uint32_t kTableEntry = 4;

// The bytes n bytes take in whole blocks.
std::uint64_t WholeBlocks(std::uint64_t n) { return (n + kBlock - 1) / kBlock * kBlock; }

// n bytes written in whole blocks from start stay inside [start, end).
bool FitsRegion(std::uint64_t n, std::uint32_t start, std::uint32_t end)
{
    // The last block counts in full: 33 bytes take 64, so a region of 63 bytes refuses them
    // although the data alone would fit.
    return WholeBlocks(n) <= prj::RegionSize(start, end);
}

// The size follows the firmware version in the model, so during a transfer it holds for the
// connected panel only after TakeIdentify has stored the reply's version.
std::uint32_t SystemAreaBytes() { return std::uint32_t(prj::SystemAreaSize(Gorm().PanelFwVersion)); }

QString FileMessage(const QString& name, const char* what)
{
    return QStringLiteral("File ") + name + QLatin1String(what);
}

// One block of a buffer from offset: what the used length holds, the rest
// the region's fill.
std::array<std::uint8_t, kBlock> BlockOf(const std::vector<std::uint8_t>& buffer, std::size_t used,
                                         std::size_t offset, std::uint8_t fill)
{
    // With 40 bytes used and offset 32, the block gets 8 bytes of data and 24 of fill.
    std::array<std::uint8_t, kBlock> block;
    block.fill(fill);
    const std::size_t end = std::min(used, buffer.size());
    // Keeps end - offset from wrapping below zero. An offset at or past the end, as with an empty
    // image, yields a block of pure fill.
    if (offset < end)
        std::memcpy(block.data(), buffer.data() + offset, std::min<std::size_t>(kBlock, end - offset));
    return block;
}

} // namespace

// PlcType 2, MmiType 5 and firmware 7 give "BIN/M2_5007.bin". Nothing is put between AppPath and
// "BIN", so AppPath has to end with its own separator.
QString TPanelLink::CommCodeFileName()
{
    const TProjectModel& g = Gorm();
    return g.AppPath + QStringLiteral("BIN/M%1_%2%3.bin")
                           .arg(g.PlcType)
                           .arg(g.MmiType)
                           .arg(g.PanelFwVersion, 3, 10, QLatin1Char('0'));
}

// Starts every kind of transfer alike: the baud code goes out at 9600, and the mode is looked at
// once the panel has identified itself. What an earlier transfer left in the buffers is dropped
// first, but commCodeCutShort_ is kept, because it has to outlive the transfer that set it.
void TPanelLink::StartLink(TLinkMode mode, int configuredBaud)
{
    StartTransfer(lsSetBaud);
    LinkMode = mode;
    LinkAddr = 0;
    LinkOffset = 0;
    SavedBaud = configuredBaud;
    baudCode_ = comm::BaudCode(configuredBaud);
    FwFile.reset();
    SysAreaBuf.clear();
    pageTable_.clear();
    pageTableLen_ = 0;
    screenImage_.clear();
    screenLen_ = 0;
    // The request and its echo travel at 9600; TakeBaudEcho changes the port to configuredBaud
    // afterwards. A configured 38400 is sent as code 2.
    port_.SetBaud(9600);
    const std::array<std::uint8_t, 1> code{baudCode_};
    SendFrame(0, code, comm::lcSetBaud, 1);
}

// Each Take method returns true when the next frame is to be sent from here. It returns false when
// it has sent a frame itself or has refused the transfer.
void TPanelLink::HandlePanelReply()
{
    bool goOn = true;
    switch (LinkState) {
    case lsSetBaud:
        goOn = TakeBaudEcho();
        break;
    case lsIdentify:
        goOn = TakeIdentify();
        break;
    case lsRead:
        goOn = TakeReadReply();
        break;
    default:
        break; // replies to writes carry nothing the editor examines
    }
    if (goOn)
        MMIComTriggerOutSent();
}

// The state picks the sender, and within reading and writing LinkAddr picks the region. States
// without a case send nothing, which is why TakeBaudEcho sends the identify request itself.
void TPanelLink::MMIComTriggerOutSent()
{
    switch (LinkState) {
    case lsWrite:
        SendNextWrite();
        break;
    case lsRead:
        SendNextRead();
        break;
    case lsEnd:
        SendEnd();
        break;
    default:
        break;
    }
}

// Ends the transfer with a message. Callers return straight afterwards without advancing addresses
// or sending another frame.
void TPanelLink::Refuse(const TLinkMessage& message)
{
    Message(message);
    Fail(TLinkFailure::Refused, -1);
}

void TPanelLink::TransferFailed()
{
    if (FwFile) {
        // The panel may hold the new file's time with part of its code.
        FwFile.reset();
        // Makes the next OpenCommCodeFile send the file even when the panel reports a matching
        // file time.
        commCodeCutShort_ = true;
    }
    SysAreaBuf.clear();
    pageTable_.clear();
    pageTableLen_ = 0;
    screenImage_.clear();
    screenLen_ = 0;
    // The mode has to be read before it is reset below: a failed upload leaves a half-filled
    // project that must go, while a failed download keeps the user's project.
    if (LinkMode == lmUpload)
        host_.CloseProjectForUpload();
    LinkMode = lmNone;
}

// --- the common start ---

bool TPanelLink::TakeBaudEcho()
{
    const auto data = ReplyData();
    // An empty reply is refused like a wrong code, and the size test must come first so that
    // data[0] exists.
    if (data.empty() || data[0] != baudCode_) {
        Refuse(TLinkMessage::Fixed(QStringLiteral("Set Baud Rate Fail!!")));
        return false;
    }
    // The port changes speed only now that the echo has come in at 9600; the identify request is
    // the first frame at the configured speed.
    port_.SetBaud(SavedBaud);
    LinkFrameBin.clear();
    LinkAddr = 0;
    // Set before sending, so that the reply is handed to TakeIdentify.
    LinkState = lsIdentify;
    SendFrame(0, {}, comm::lcIdentify, 0);
    return false;
}

// Checks that panel and project belong together, takes over what the panel reports and branches
// into the transfer asked for. Downloads need the project's model to match; an upload adopts the
// panel's model instead.
bool TPanelLink::TakeIdentify()
{
    TProjectModel& g = Gorm();
    const auto reply = TIdentifyReply::Parse(ReplyData());
    if (!reply) {
        Refuse(TLinkMessage::FromList(kMsgCommunicationError));
        return false;
    }
    const bool upload = LinkMode == lmUpload;
    if (!upload && reply->Model != g.MmiType) {
        Refuse(TLinkMessage::FromList(kMsgMachineTypeError));
        return false;
    }
    if (upload) {
        g.MmiType = std::int16_t(reply->Model);
        host_.CloseProjectForUpload();
        g.PageOffsets.clear();
    }
    // The memory map variant comes from the reply, so the model data is loaded anew for each panel
    // before any region address is used below.
    KaType().MemMapVariant = reply->MemMapVariant;
    KaType().LoadModelData();
    g.PanelFwVersion = reply->Firmware;
    // The version is already in the model at this point, but no region has been read or written
    // yet.
    if (reply->Firmware < TIdentifyReply::kMinFirmware) {
        Refuse(TLinkMessage::FromList(kMsgFirmwareUnsupported));
        return false;
    }
    // PLC type and port parameters are taken over for an upload only; in the other modes the
    // project's own values stand.
    if (upload) {
        g.PlcType = std::int16_t(reply->MachineId);
        g.Com1Param = reply->Com1Param;
        g.Com2Param = reply->Com2Param;
    }
    g.FwFileLen = reply->FwFileLen;
    // This is the file time held by the panel. OpenCommCodeFile compares it with the file on disk
    // and then overwrites it.
    g.FwFileTime = reply->FwFileTime;

    switch (LinkMode) {
    case lmUpload:
        g.ViewMode = 3;
        // The buffer has to exist before reading starts: TakeReadReply measures the page offsets
        // against its size and copies the image into it.
        prj::AllocImageBuffer();
        if (SystemAreaBytes() > prj::RegionSize(g.ParaAddr, g.ParaEnd)) {
            Refuse(TLinkMessage::FromList(kMsgOverMemory));
            return false;
        }
        LinkAddr = g.ParaAddr;
        LinkOffset = 0;
        LinkBlockLen = kBlock;
        LinkState = lsRead;
        return true;
    case lmDownload:
        StartDownload();
        // StartDownload returns nothing, so a refusal inside it is recognised by the state no
        // longer being lsWrite.
        return LinkState == lsWrite;
    default:
        return PackUserScreens();
    }
}

// --- download ---

void TPanelLink::StartDownload()
{
    // Fixes all sizes before the first write. The pages are copied into the image first, because
    // the page table and ImageLen are measured from the result, and the code file is opened before
    // the region checks, because its size is one of them.
    TProjectModel& g = Gorm();
    LinkState = lsWrite;
    LinkMode = lmDownload;
    if (!prj::CopyPagesToImage()) {
        Refuse(TLinkMessage::FromList(kMsgOverMemory));
        return;
    }
    if (!OpenCommCodeFile())
        return;
    // One entry more than there are offsets, for the leading 0: three offsets make 16 bytes.
    const std::uint64_t tableBytes = (std::uint64_t(g.PageOffsets.size()) + 1) * kTableEntry;
    // An empty image counts as one byte, since SendNextWrite sends one block of fill for it all
    // the same.
    const std::uint64_t imageBytes = std::uint64_t(std::max(g.ImageLen, 1));
    const bool fits = FitsRegion(SystemAreaBytes(), g.ParaAddr, g.ParaEnd) &&
                      FitsRegion(tableBytes, g.ObjPageAddr, g.ObjPageEnd) &&
                      (!FwFile || FitsRegion(fwFileSize_, g.CommCodeAddr, g.CommCodeAddrEnd)) &&
                      FitsRegion(imageBytes, g.ObjDataAddr, g.ObjDataAddrEnd);
    if (!fits) {
        // Closed before refusing, so that TransferFailed finds no open file and does not mark the
        // code as cut short.
        FwFile.reset(); // nothing of it has gone
        Refuse(TLinkMessage::FromList(kMsgOverMemory));
        return;
    }
    ProgressPos = 0;
    // Only code and image count, in whole blocks: 100 bytes of code and 40 of image give 128 + 64
    // = 192.
    ProgressMax = int(WholeBlocks(FwFile ? fwFileSize_ : 0) + WholeBlocks(std::uint64_t(std::max(g.ImageLen, 0))));
    LinkOffset = 0;
    // The system area goes first; SendNextWrite chains the other regions from there.
    LinkAddr = g.ParaAddr;
}

// Returns true in two cases: with FwFile open when the code has to be sent, and without it when
// the panel already holds this file. On false the transfer has been refused.
bool TPanelLink::OpenCommCodeFile()
{
    TProjectModel& g = Gorm();
    const QString name = CommCodeFileName();
    const QFileInfo info(name);
    // Only the program folder's files: never one found relative to where
    // the program was started.
    if (g.AppPath.isEmpty() || !info.isFile()) {
        Refuse(TLinkMessage::Fixed(FileMessage(name, " not found !!")));
        return false;
    }
    const auto fileTime = std::uint32_t(info.lastModified().toSecsSinceEpoch());
    // Any difference counts, so a file older than the panel's is sent too.
    const bool send = commCodeCutShort_ || fileTime != g.FwFileTime;
    // Must follow the comparison, which needs the panel's time.
    g.FwFileTime = fileTime;
    if (!send)
        return true;
    auto file = std::make_unique<QFile>(name);
    if (!file->open(QIODevice::ReadOnly)) {
        Refuse(TLinkMessage::Fixed(FileMessage(name, " cannot be read !!")));
        return false;
    }
    // The size is limited to 32 bits and means something only while FwFile is set; FitsRegion
    // still has to accept it.
    fwFileSize_ = std::uint32_t(std::clamp<qint64>(file->size(), 0, UINT32_MAX));
    FwFile = std::move(file);
    return true;
}

// Sends one block to LinkAddr and tells whether the transfer is still running. On false the
// callers return without moving LinkAddr, LinkOffset or the state.
bool TPanelLink::WriteBlock(std::span<const std::uint8_t> block)
{
    SendFrame(LinkAddr, block, comm::lcWrite, int(block.size()));
    return Running();
}

bool TPanelLink::SendCommCodeBlock()
{
    const TProjectModel& g = Gorm();
    std::array<std::uint8_t, kBlock> block;
    block.fill(kImageFill);
    // The position in the file follows from the address, so LinkAddr has to start at CommCodeAddr
    // and advance by whole blocks.
    const std::uint64_t sent = std::uint64_t(LinkAddr) - g.CommCodeAddr;
    // A file of 100 bytes goes as three full blocks and one with 4 bytes of code and 28 of fill.
    // An empty file gives want 0 and one block of fill.
    const qint64 want = qint64(std::min<std::uint64_t>(kBlock, fwFileSize_ > sent ? fwFileSize_ - sent : 0));
    // A short read is refused, as the missing bytes would otherwise reach the panel as fill in the
    // middle of the code.
    if (want > 0 && FwFile->read(reinterpret_cast<char*>(block.data()), want) != want) {
        Refuse(TLinkMessage::Fixed(FileMessage(FwFile->fileName(), " cannot be read !!")));
        return false;
    }
    if (!WriteBlock(block))
        return false;
    LinkAddr += kBlock;
    // Whichever comes first ends the code: the end of the file, the end of the region or the size
    // measured when the file was opened.
    if (FwFile->atEnd() || LinkAddr >= g.CommCodeAddrEnd || std::uint64_t(LinkAddr) >= g.CommCodeAddr + std::uint64_t(fwFileSize_)) {
        // With the file closed, the code region no longer matches in SendNextWrite, and a later
        // failure does not count as cut-short code.
        FwFile.reset();
        commCodeCutShort_ = false;
        LinkOffset = 0;
        LinkAddr = g.ObjDataAddr;
    }
    return true;
}

void TPanelLink::SendNextWrite()
{
    // A project download runs system area, page table, code if a file is open, then image. Each
    // branch sends one block and sets LinkAddr for the next call, jumping to the following region
    // after its last block. User screens enter directly at their own region and go from there to
    // lsEnd.
    const TProjectModel& g = Gorm();
    const std::uint32_t a = LinkAddr;
    if (InRegion(a, g.CommCodeAddr, g.CommCodeAddrEnd) && FwFile) {
        SendCommCodeBlock();
        return;
    }
    if (InRegion(a, g.ParaAddr, g.ParaEnd)) {
        const std::uint32_t size = SystemAreaBytes();
        // Built once, at the region's first block. Whether FwFile is open decides if the code's
        // size goes into it, so the file must have been opened before.
        if (a == g.ParaAddr)
            SysAreaBuf = prj::MakeSystemArea(FwFile ? std::optional<std::uint32_t>(fwFileSize_) : std::nullopt);
        const std::uint32_t off = a - g.ParaAddr;
        // An offset outside the buffer falls through to the refusal at the end.
        if (off < SysAreaBuf.size()) {
            // Unlike the image, the system area is not padded: 70 bytes go as 32, 32 and 6.
            const std::size_t n = std::min<std::size_t>(kBlock, SysAreaBuf.size() - off);
            if (!WriteBlock(std::span(SysAreaBuf).subspan(off, n)))
                return;
            LinkAddr += kBlock;
            // The address moves on by a full block even after a short one, hence the test for
            // reaching or passing the end; 64 bits keep the sum from wrapping.
            if (std::uint64_t(LinkAddr) >= std::uint64_t(g.ParaAddr) + size)
                LinkAddr = g.ObjPageAddr;
            return;
        }
    } else if (InRegion(a, g.ObjDataAddr, g.ObjDataAddrEnd)) {
        const auto block = BlockOf(g.ImageBuf, std::size_t(std::max(g.ImageLen, 0)), LinkOffset, kImageFill);
        if (!WriteBlock(block))
            return;
        LinkOffset += kBlock;
        LinkAddr += kBlock;
        // A 70-byte image goes out at offsets 0, 32 and 64, and 96 ends it. A length of 0 ends
        // after the first block. The reply to that last block then triggers SendEnd.
        if (LinkAddr >= g.ObjDataAddrEnd || LinkOffset >= std::uint32_t(std::max(g.ImageLen, 0)))
            LinkState = lsEnd;
        return;
    } else if (InRegion(a, g.ObjPageAddr, g.ObjPageEnd)) {
        if (a == g.ObjPageAddr) {
            // Entry 0 is 0, then each page's start and the image's end.
            const std::vector<std::uint32_t> offsets = prj::PageOffsetValues();
            // Offsets 100 and 300 give the entries 0, 100, 300, which is 12 bytes.
            pageTable_.assign((offsets.size() + 1) * kTableEntry, 0);
            for (std::size_t i = 0; i < offsets.size(); ++i)
                ka::PutBE32(&pageTable_[(i + 1) * kTableEntry], offsets[i]);
            pageTableLen_ = std::uint32_t(pageTable_.size());
            LinkOffset = 0;
            SysAreaBuf.clear();
        }
        if (LinkOffset < pageTableLen_ && pageTableLen_ <= pageTable_.size()) {
            // The last block carries just what is left: a table of 40 bytes goes as 32 and 8.
            const bool last = LinkOffset + kBlock >= pageTableLen_;
            const std::uint32_t n = last ? pageTableLen_ - LinkOffset : kBlock;
            if (!WriteBlock(std::span(pageTable_).subspan(LinkOffset, n)))
                return;
            if (last) {
                pageTable_.clear();
                pageTableLen_ = 0;
                // Without a file to send, the code region is skipped and the panel keeps the code
                // it has.
                LinkAddr = FwFile ? g.CommCodeAddr : g.ObjDataAddr;
                LinkOffset = 0;
            } else {
                LinkOffset += kBlock;
                LinkAddr += kBlock;
            }
            return;
        }
    } else if (!screenImage_.empty() && (InRegion(a, g.StartCanvas, g.EndCanvas) || InRegion(a, g.MainMenuAddr, g.MainMenuEnd))) {
        // Needed to find the end of the right region: the address has moved on since the first
        // block, but the region it lies in has not changed.
        const std::uint32_t start = InRegion(a, g.StartCanvas, g.EndCanvas) ? g.StartCanvas : g.MainMenuAddr;
        const auto block = BlockOf(screenImage_, screenLen_, LinkOffset, kScreenFill);
        if (!WriteBlock(block))
            return;
        LinkOffset += kBlock;
        LinkAddr += kBlock;
        // With no screen packed, screenLen_ is 0 and the one blank block ends the transfer.
        if (std::uint64_t(LinkAddr) >= std::uint64_t(start) + screenLen_)
            LinkState = lsEnd;
        return;
    }
    // The map sends this address nowhere: waiting would hang the transfer.
    Refuse(TLinkMessage::FromList(kMsgOverMemory));
}

void TPanelLink::SendEnd()
{
    // A panel that answers twice may have had a spare answer taken for the
    // last block's (a spare shows only by coming too soon, which an editor
    // held up may miss): the end frame then waits for one more answer to
    // the last block, or one timeout, so the panel has taken the block.
    if (spareSeen_ && !awaitingLastOwn_ && ReplyTimeoutOn && answered_.Cmd == comm::lcWrite) {
        // Lets this wait happen once; on the next call the flag is set and the end frame goes out.
        awaitingLastOwn_ = true;
        current_ = answered_;
        timer_.Arm(Gorm().ReplyTimeoutTicks * kPortTickMs);
        return;
    }
    awaitingLastOwn_ = false;
    // The transfer is idle before the end frame leaves, so a reply to it triggers no further
    // frame.
    LinkState = lsIdle;
    SendFrame(0, {}, comm::lcEnd, 0);
}

// --- user screens ---

bool TPanelLink::PackUserScreens()
{
    // Prepares the boot screen or the user-menu screens as one image and turns the transfer into a
    // plain write. The mode has to be read here, because it is overwritten with lmDownload below.
    const TProjectModel& g = Gorm();
    const bool boot = LinkMode == lmBootScreen;
    const std::uint32_t start = boot ? g.StartCanvas : g.MainMenuAddr;
    const std::uint32_t end = boot ? g.EndCanvas : g.MainMenuEnd;
    const std::size_t region = prj::RegionSize(start, end);
    if (!boot) {
        // One bit per pixel: three screens of 320 x 240 need 3 * 320 * 240 / 8 = 28800 bytes.
        // Checked before the host packs anything.
        const std::uint64_t needed = std::uint64_t(g.UserMenuRecs.size()) *
                                     std::uint64_t(std::max(KaType().ScreenWidth, 0)) *
                                     std::uint64_t(std::max(KaType().ScreenHeight, 0)) / 8;
        if (needed > region) {
            Refuse(TLinkMessage::FromList(kMsgOverMemory));
            return false;
        }
    }
    // The host gets a buffer of exactly the region's size, already blank, so what it leaves
    // unwritten stays blank.
    screenImage_.assign(region, kScreenFill);
    const int used = host_.PackUserScreens(boot, screenImage_);
    screenLen_ = std::uint32_t(std::clamp<std::int64_t>(used, 0, std::int64_t(region)));
    // Even no screen at all goes as one block; screens larger than their
    // region are refused, not cut.
    if (std::int64_t(used) > std::int64_t(region) || !FitsRegion(std::max<std::uint32_t>(screenLen_, 1), start, end)) {
        // The padded length counts: 97 bytes need 128 and are refused in a region of 100.
        screenImage_.clear();
        Refuse(TLinkMessage::FromList(kMsgOverMemory));
        return false;
    }
    ProgressPos = 0;
    ProgressMax = int(screenLen_);
    LinkMode = lmDownload;
    LinkState = lsWrite;
    LinkOffset = 0;
    LinkAddr = start;
    return true;
}

// --- upload ---

void TPanelLink::SendNextRead()
{
    // Works out which region LinkAddr is in and asks for up to one block of it. LinkBlockLen is
    // kept, because TakeReadReply uses it to check and copy the answer.
    const TProjectModel& g = Gorm();
    const std::uint32_t a = LinkAddr;
    const std::uint64_t imageEnd = std::uint64_t(g.ObjDataAddr) + std::uint64_t(std::max(g.ImageLen, 0));
    // pageTableLen_ is 0 until the system area has been decoded, which leaves the table's range
    // empty until then.
    const std::uint64_t tableEnd = std::uint64_t(g.ObjPageAddr) + pageTableLen_;
    // Cuts the last read short: with 10 bytes left it asks for 10. The end must lie beyond a, or
    // the difference would wrap; each use below has tested that.
    const auto lengthTo = [a](std::uint64_t end) { return std::uint32_t(std::min<std::uint64_t>(kBlock, end - a)); };
    if (InRegion(a, g.ParaAddr, g.ParaEnd) && a - g.ParaAddr < SystemAreaBytes())
        LinkBlockLen = lengthTo(std::uint64_t(g.ParaAddr) + SystemAreaBytes());
    else if (a >= g.ObjDataAddr && a < imageEnd)
        LinkBlockLen = lengthTo(imageEnd);
    else if (a >= g.ObjPageAddr && a < tableEnd)
        LinkBlockLen = lengthTo(tableEnd);
    else {
        Refuse(TLinkMessage::FromList(kMsgOverMemory));
        return;
    }
    host_.LinkStatus(1, QStringLiteral("%1").arg(qulonglong(a), 16, 16, QLatin1Char('0')).toUpper());
    SendFrame(a, {}, comm::lcRead, int(LinkBlockLen));
}

bool TPanelLink::TakeReadReply()
{
    // Stores the block just read and picks the next address. The regions build on each other: the
    // system area gives the number of page offsets, the table gives the image length, and the
    // image ends the reading.
    TProjectModel& g = Gorm();
    const auto data = ReplyData();
    const auto block = data.size() > comm::kReadReplyHead ? data.subspan(comm::kReadReplyHead)
                                                          : std::span<const std::uint8_t>();
    const auto badReply = [this] {
        Refuse(TLinkMessage::FromList(kMsgCommunicationError));
        return false;
    };
    // A longer reply is accepted, but only LinkBlockLen bytes of it are copied.
    if (block.size() < LinkBlockLen)
        return badReply();
    const std::uint32_t a = LinkAddr;
    const std::uint32_t n = LinkBlockLen;
    const std::uint64_t tableEnd = std::uint64_t(g.ObjPageAddr) + pageTableLen_;
    const std::uint64_t imageEnd = std::uint64_t(g.ObjDataAddr) + std::uint64_t(std::max(g.ImageLen, 0));

    if (InRegion(a, g.ParaAddr, g.ParaEnd) && a - g.ParaAddr < SystemAreaBytes()) {
        const std::uint32_t size = SystemAreaBytes();
        const std::uint32_t off = a - g.ParaAddr;
        if (off == 0)
            SysAreaBuf.assign(size, 0);
        // Guards the copy: the buffer must have been set up by the block at offset 0 and the block
        // must end inside it.
        if (SysAreaBuf.size() != size || off + n > size)
            return badReply();
        std::memcpy(SysAreaBuf.data() + off, block.data(), n);
        if (off + n < size) {
            LinkAddr += kBlock;
            return true;
        }
        LinkAddr = g.ObjPageAddr;
        LinkBlockLen = kBlock;
        // Cleared before decoding, so that a system area that yields no page count is caught by
        // the test for less than 1 below.
        g.PageTableLen = 0;
        if (!prj::DecodeSystemArea(SysAreaBuf))
            return badReply();
        SysAreaBuf.clear();
        const QString pages = QStringLiteral("Page Number:") + QString::number(g.PageTableLen);
        host_.LinkStatus(0, pages);
        // Page offsets, then the table of them with its leading 0.
        const std::uint64_t tableBytes = (std::uint64_t(g.PageTableLen) + 1) * kTableEntry;
        // The count comes from the panel, so it is checked in 64 bits before it sizes a buffer. A
        // count of 3 needs 16 bytes.
        if (g.PageTableLen < 1 || tableBytes > prj::RegionSize(g.ObjPageAddr, g.ObjPageEnd))
            return badReply();
        pageTableLen_ = std::uint32_t(tableBytes);
        pageTable_.assign(pageTableLen_, 0);
        LinkOffset = 0;
        return true;
    }
    if (a >= g.ObjPageAddr && a < tableEnd) {
        if (LinkOffset + n > pageTable_.size())
            return badReply();
        std::memcpy(pageTable_.data() + LinkOffset, block.data(), n);
        LinkOffset += n;
        LinkAddr += n;
        if (LinkOffset < pageTableLen_)
            return true;
        host_.LinkStatus(0, QStringLiteral("Page Number:") + QString::number(g.PageTableLen));
        // The table must describe pages that lie one after another inside
        // the image buffer.
        g.PageOffsets.clear();
        g.CommonAreaLen = int(ka::GetBE32(pageTable_.data()));
        // Both limits apply: the offsets must lie inside the panel's region and inside the buffer
        // that receives the image.
        const std::size_t capacity = std::min(prj::RegionSize(g.ObjDataAddr, g.ObjDataAddrEnd), g.ImageBuf.size());
        std::uint32_t previous = 0;
        for (std::uint32_t i = 1; i < pageTableLen_ / kTableEntry; ++i) {
            const std::uint32_t offset = ka::GetBE32(&pageTable_[i * kTableEntry]);
            // Entries 0, 100, 300, 250 are refused, as 250 lies before 300. Equal offsets pass and
            // describe an empty page.
            if (offset < previous || offset > capacity) {
                g.PageOffsets.clear();
                pageTable_.clear();
                return badReply();
            }
            g.PageOffsets << QString::number(offset);
            previous = offset;
        }
        pageTable_.clear();
        pageTableLen_ = 0;
        // The last offset is the end of the last page, hence the length of the whole image.
        g.ImageLen = int(previous);
        LinkAddr = g.ObjDataAddr;
        LinkOffset = 0;
        ProgressPos = 0;
        ProgressMax = g.ImageLen;
        // With nothing to read no further reply would come to finish the upload, so it is finished
        // here.
        if (g.ImageLen == 0)
            FinishReading();
        // False if FinishReading has refused; otherwise the caller sends the next read, or the end
        // frame when the state is lsEnd.
        return Running();
    }
    if (a >= g.ObjDataAddr && a < imageEnd) {
        if (std::size_t(LinkOffset) + n > g.ImageBuf.size())
            return badReply();
        std::memcpy(g.ImageBuf.data() + LinkOffset, block.data(), n);
        LinkOffset += n;
        LinkAddr += n;
        // Equality is enough, since SendNextRead cuts the last block to end exactly at imageEnd.
        if (LinkAddr == imageEnd)
            FinishReading();
        return Running();
    }
    return badReply();
}

void TPanelLink::FinishReading()
{
    TProjectModel& g = Gorm();
    const std::vector<std::uint32_t> offsets = prj::PageOffsetValues();
    // The common area is what precedes the first page, so the first offset is its length, limited
    // to the buffer.
    const std::size_t commonEnd = offsets.empty() ? 0 : std::min<std::size_t>(offsets.front(), g.ImageBuf.size());
    if (!prj::DecodeCommonArea(std::span(g.ImageBuf).first(commonEnd))) {
        Refuse(TLinkMessage::FromList(kMsgCommunicationError));
        return;
    }
    prj::SetModified(false);
    g.Compiled = true;
    g.HasProjFile = false;
    // The end frame is sent by HandlePanelReply, once TakeReadReply has returned true.
    LinkState = lsEnd;
}

void TPanelLink::RebuildUploadedProject()
{
    // Splits the image at the page offsets into one record per page. It relies on PageOffsets and
    // ImageBuf as the finished reading left them.
    TProjectModel& g = Gorm();
    const std::vector<std::uint32_t> offsets = prj::PageOffsetValues();
    g.CommonAreaLen = offsets.empty() ? 0 : int(offsets.front());
    // For key-string machines this stands and no page records are made; for the others the full
    // length is put back once the pages are taken.
    g.ImageLen = g.CommonAreaLen;
    if (!mdl::IsKeyStringMachine(g.PlcType)) {
        std::vector<std::unique_ptr<PgDataStr>> pages;
        // Offsets 100, 300, 450 give two pages of 200 and 150 bytes. Writing i + 1 < size keeps an
        // empty list from wrapping.
        for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
            const std::size_t end = std::min<std::size_t>(offsets[i + 1], g.ImageBuf.size());
            // Limited to end, so that the range is never reversed even if an offset lies past the
            // buffer.
            const std::size_t begin = std::min<std::size_t>(offsets[i], end);
            auto rec = std::make_unique<PgDataStr>();
            rec->Data.assign(g.ImageBuf.begin() + std::ptrdiff_t(begin), g.ImageBuf.begin() + std::ptrdiff_t(end));
            pages.push_back(std::move(rec));
        }
        prj::TakeUploadedPages(std::move(pages));
        if (!offsets.empty())
            g.ImageLen = int(offsets.back());
    }
    host_.ShowUploadedProject();
    prj::ProjectFromPanelShown();
}
