/*
 * Plays the panel's end of the link in tests, on a test clock instead of real time. Feed gathers
 * bytes into one frame, and TakeFrame decodes and logs it, picks a fault by its place in the log
 * and has Answer carry the command out on the sparse memory. The fault then shapes what Emit
 * schedules, and Send gets the bytes when their time comes. A command takes effect when its frame
 * is taken, so a write whose answer is lost or late is still done.
 */
#include "fakepanel.h"

#include "comm/linkframe.h"
#include "objects/bigendian.h"


namespace {

// Lower-case digits give -1 too, so a sender that writes them shows up in BadFrames.
int StrictHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of a frame text between ':' and CR LF, when every pair is two
// upper-case digits and the sum is 0.
std::optional<std::vector<std::uint8_t>> Decode(const QByteArray& text)
{
    if (!text.startsWith(':') || !text.endsWith("\r\n") || text.size() % 2 != 1)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    unsigned sum = 0;
    for (qsizetype i = 1; i + 2 <= text.size() - 2; i += 2) {
        const int hi = StrictHexDigit(text[i]);
        const int lo = StrictHexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(std::uint8_t(hi * 16 + lo));
        sum += bytes.back();
    }
    // Station, code and LRC are the least a frame can hold. The sum includes the LRC: 05 33 C8
    // adds up to 0x100, which leaves 0.
    if (bytes.size() < 3 || sum % 256 != 0)
        return std::nullopt;
    bytes.pop_back(); // the LRC
    return bytes;
}

QByteArray Frame(std::uint8_t station, std::uint8_t code, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> body{station, code};
    body.insert(body.end(), data.begin(), data.end());
    return comm::FrameText(body);
}

} // namespace

TFakePanel::TFakePanel(TEventClock& clock) : clock_(clock) { SetIdentify(0, 99, 87, 0x04, 0x5D, 0, 0); }

void TFakePanel::SetIdentify(std::uint8_t model, int firmware, int machine, std::uint8_t com1, std::uint8_t com2,
                             std::uint32_t fileLen, std::uint32_t fileTime)
{
    Identify.fill(0);
    Identify[2] = model;
    ka::PutBE16(&Identify[3], std::uint32_t(firmware));
    ka::PutBE16(&Identify[5], std::uint32_t(machine));
    Identify[7] = com1;
    Identify[8] = com2;
    ka::PutBE32(&Identify[9], fileLen);
    ka::PutBE32(&Identify[13], fileTime);
}

void TFakePanel::Preload(std::uint32_t addr, const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        Memory[addr + std::uint32_t(i)] = std::uint8_t(bytes[i]);
}

QByteArray TFakePanel::Read(std::uint32_t addr, int n) const
{
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        const auto it = Memory.find(addr + std::uint32_t(i));
        out.append(char(it == Memory.end() ? 0xFF : it->second));
    }
    return out;
}

void TFakePanel::Feed(const QByteArray& bytes)
{
    for (char c : bytes) {
        // A ':' starts afresh even inside a frame; the unfinished one is dropped without counting
        // as bad.
        if (c == ':') {
            frame_ = QByteArray(1, ':');
            inFrame_ = true;
            continue;
        }
        if (!inFrame_)
            continue; // stray bytes between frames
        frame_.append(c);
        if (c == '\n') {
            inFrame_ = false;
            TakeFrame(frame_);
        } else if (frame_.size() > 600) {
            inFrame_ = false; // no request is that long
        }
    }
}

void TFakePanel::TakeFrame(const QByteArray& text)
{
    const auto bytes = Decode(text);
    if (!bytes) {
        ++BadFrames;
        return;
    }
    ka::BEReader in(*bytes);
    TFakeRequest r;
    r.Station = in.U8();
    r.Cmd = char(in.U8());
    r.Text = text;
    if (r.Cmd == comm::lcWrite || r.Cmd == comm::lcRead) {
        r.Addr = in.U32();
        r.Len = in.U8();
    }
    if (!in.Ok()) {
        ++BadFrames;
        return;
    }
    const auto rest = in.Bytes(in.Remaining());
    r.Data = QByteArray(reinterpret_cast<const char*>(rest.data()), qsizetype(rest.size()));

    const int index = int(Log.size());
    Log.push_back(r);
    // A fault set for this one request wins over the repeating one, and SilentFrom below overrides
    // both. Only good frames are counted: with every_ at 3, indexes 2 and 5 get the repeating
    // fault.
    const auto f = faults_.find(index);
    TPanelFault fault = f != faults_.end()                  ? f->second
                        : every_ > 0 && (index + 1) % every_ == 0 ? everyFault_
                                                                  : TPanelFault::None;
    if (SilentFrom >= 0 && index >= SilentFrom)
        fault = TPanelFault::Drop;
    // With ServiceMs at 20, two requests taken at 100 are done at 120 and 140, since the second
    // starts when the first ends. At 0 the answer's base is simply the present time.
    const qint64 start = std::max(clock_.NowMs(), busyUntil_);
    busyUntil_ = start + ServiceMs;
    answerBase_ = ServiceMs > 0 ? busyUntil_ : clock_.NowMs();
    const QByteArray answer = Answer(r, fault);

    switch (fault) {
    case TPanelFault::Drop:
        break;
    case TPanelFault::AnswerTwice:
        Emit(answer);
        Emit(answer);
        break;
    case TPanelFault::Delay:
        Emit(answer, DelayMs);
        break;
    case TPanelFault::Split: {
        const qsizetype half = answer.size() / 2;
        Emit(answer.left(half));
        Emit(answer.mid(half), 1);
        break;
    }
    case TPanelFault::LeadingGarbage:
        Emit(QByteArray("\x13\xFE#AT", 5) + answer);
        break;
    case TPanelFault::LowerCase:
        Emit(answer.toLower());
        break;
    case TPanelFault::BadLrc: {
        QByteArray bad = answer;
        const qsizetype at = bad.size() - 3; // the LRC's low digit
        // The new digit is still valid hexadecimal, so only the sum gives the frame away.
        bad[at] = bad[at] == '0' ? '1' : '0';
        Emit(bad);
        break;
    }
    case TPanelFault::Overlong:
        Emit(QByteArray(":") + QByteArray(201, 'A'));
        break;
    // ExceptionBit and WrongCode need nothing more here: Answer has already built them into the
    // frame.
    default:
        Emit(answer);
        break;
    }
}

QByteArray TFakePanel::Answer(const TFakeRequest& r, TPanelFault fault)
{
    std::uint8_t code = std::uint8_t(r.Cmd);
    std::vector<std::uint8_t> data;
    const bool refuse = fault == TPanelFault::ExceptionBit;
    // 0 matches no command, so a refused request reaches the exception reply and neither stores
    // nor reads anything.
    switch (refuse ? 0 : r.Cmd) {
    case comm::lcSetBaud:
        if (!r.Data.isEmpty()) {
            LastBaudCode = std::uint8_t(r.Data[0]);
            data.push_back(BaudEcho.value_or(std::uint8_t(r.Data[0])));
        }
        break;
    case comm::lcIdentify:
        data.assign(Identify.begin(), Identify.end());
        break;
    case comm::lcWrite:
        Preload(r.Addr, r.Data.left(r.Len));
        break;
    case comm::lcRead: {
        data.resize(comm::kReadReplyHead);
        ka::PutBE32(data.data(), r.Addr);
        data[4] = std::uint8_t(r.Len);
        const QByteArray block = Read(r.Addr, r.Len);
        data.insert(data.end(), block.begin(), block.end());
        break;
    }
    case comm::lcEnd:
        break;
    default:
        code |= comm::kExceptionBit;
        data.push_back(0x01);
        break;
    }
    // Changed only after the command was carried out, and to a code that differs from the
    // request's: lcEnd gets lcIdentify, the others lcEnd.
    if (fault == TPanelFault::WrongCode)
        code = r.Cmd == comm::lcEnd ? std::uint8_t(comm::lcIdentify) : std::uint8_t(comm::lcEnd);
    return Frame(r.Station, code, data);
}

void TFakePanel::Emit(const QByteArray& bytes, qint64 extraMs)
{
    // An answer delayed to 5001 holds back one that would be ready at 11: both leave at 5001, so
    // answers cannot overtake each other.
    const qint64 when = std::max(answerBase_ + LatencyMs + extraMs, nextOut_);
    nextOut_ = when;
    // The bytes are copied into the callback because the caller's are gone by then. It also holds
    // this, so the panel must outlive the answers still waiting on the clock.
    clock_.At(when, [this, bytes] {
        if (Send)
            Send(bytes);
    });
}
