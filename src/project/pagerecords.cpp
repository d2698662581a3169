#include "pagerecords.h"

#include "objects/bigendian.h"
#include "objects/recdevref.h"

namespace prj {

namespace {

// Starts a record: code and a length patched by Finish.
class RecordBuilder {
public:
    RecordBuilder(std::vector<std::uint8_t>& out, TPanelRecCode code) : out_(out), w_(out), start_(out.size())
    {
        w_.U16(std::uint16_t(code));
        w_.U16(0);
    }
    ka::BEWriter& W() { return w_; }
    void DevRef(std::int32_t addr, std::uint8_t useDevName, std::uint8_t panelMem, std::uint8_t station,
        std::uint8_t port, std::uint8_t spare, std::uint8_t devCode)
    {
        TRecDevRef ref;
        ref.Addr = addr;
        ref.UseDevName = useDevName != 0;
        ref.PanelMem = panelMem != 0;
        ref.Station = station;
        ref.Port = port;
        ref.Spare = spare;
        ref.DevCode = devCode;
        std::uint8_t bytes[TRecDevRef::kSize];
        ref.Encode(bytes);
        w_.Bytes(bytes);
    }
    std::size_t Finish()
    {
        const std::size_t length = out_.size() - start_;
        w_.PutU16At(start_ + 2, std::uint32_t(length));
        return length;
    }

private:
    std::vector<std::uint8_t>& out_;
    ka::BEWriter w_;
    std::size_t start_;
};

} // namespace

std::size_t AppendPageHideRecord(std::vector<std::uint8_t>& out, const TPgHideRec& hide)
{
    RecordBuilder r(out, rcPageHide);
    r.W().U8(hide[0]);
    r.W().U8(hide[1]);
    r.W().Zeros(2);
    return r.Finish();
}

std::size_t AppendPgJmpRecord(std::vector<std::uint8_t>& out, const TPgJmpRec& rec)
{
    RecordBuilder r(out, rcPageJump);
    r.DevRef(rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.Spare, rec.DevCode);
    r.W().U8(rec.ValType);
    r.W().U8(std::uint8_t(rec.CondKind + rec.Long32));
    r.W().U16(std::uint32_t(rec.TargetPage));
    if (rec.CondKind == kCondValue || rec.CondKind == kCondLsb) {
        r.W().U8(rec.CmpOp);
        r.W().U32(rec.CmpValue);
    } else {
        r.W().U8(rec.BitState);
    }
    return r.Finish();
}

std::size_t AppendFunKeyRecord(std::vector<std::uint8_t>& out, const TPgFunKeyRec& key, TFunKeyIndex slot)
{
    RecordBuilder r(out, rcFunctionKey);
    r.DevRef(key.WriteAddr, key.WriteUseDevName, key.WritePanelMem, key.WriteStation, key.WritePort,
        key.WriteSpare, key.WriteDevCode);
    r.DevRef(key.ReadAddr, key.ReadUseDevName, key.ReadPanelMem, key.ReadStation, key.ReadPort, key.ReadSpare,
        key.ReadDevCode);
    r.DevRef(key.CallAddr, key.CallUseDevName, key.CallPanelMem, key.CallStation, key.CallPort, key.CallSpare,
        key.CallDevCode);
    ka::BEWriter& w = r.W();
    w.U8((key.CallOrder ? 0x01 : 0) | (key.CallState ? 0x10 : 0));
    w.U8(key.TotalState);
    w.U8(slot);
    w.U8(std::uint32_t(key.UserLevel));
    w.Zeros(3);
    w.U8(key.BtnKind);
    switch (key.BtnKind) {
    case bkMultiState:
        w.U8((key.StateTarget & 0xF0) | (key.StateStep & 0x0F));
        break;
    case bkInputValue:
        w.U8(key.ValType);
        w.U8(key.Is32Bit);
        w.U8(key.IntDigits);
        w.U8(key.DecDigits);
        w.U32(std::uint32_t(key.KindVal1));
        w.U32(std::uint32_t(key.KindVal2));
        break;
    case bkSetConstant:
        w.U8(key.ValType);
        w.U8(key.Is32Bit);
        w.U32(std::uint32_t(key.KindVal1));
        break;
    case bkIncrement:
    case bkDecrement:
        w.U8(key.ValType);
        w.U8(key.Is32Bit);
        w.U16(std::uint32_t(key.KindVal1));
        w.U32(std::uint32_t(key.KindVal2));
        break;
    case bkChangePage:
        w.U16(std::uint32_t(key.KindVal1));
        break;
    default:
        break;
    }
    return r.Finish();
}

std::size_t AppendPgSysRecord(std::vector<std::uint8_t>& out, const TPgSysRec& rec, std::uint8_t index)
{
    RecordBuilder r(out, rcAlarm);
    r.DevRef(rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.RefSpare, rec.DevCode);
    r.W().U8(rec.ValType);
    r.W().U8(index);
    r.W().U8(rec.CondKind);
    r.W().U8(rec.CmpOp);
    r.W().U32(rec.CmpValue);
    return r.Finish();
}

std::size_t AppendValSetRecord(std::vector<std::uint8_t>& out, TPanelRecCode code, const TPLCValSetRec& rec)
{
    RecordBuilder r(out, code);
    r.DevRef(rec.Addr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.Spare, rec.DevCode);
    return r.Finish();
}

std::size_t AppendMacPowerOnRecord(std::vector<std::uint8_t>& out, const TMacPowerOnRec& rec)
{
    RecordBuilder r(out, rcPowerOnMacro);
    r.DevRef(rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.RefSpare, rec.DevCode);
    ka::BEWriter& w = r.W();
    w.U8(rec.ValType);
    const std::uint8_t kind = rec.SetKind & 0xF0;
    w.U8(kind | (rec.ValLen & 0x0F));
    w.U8(rec.Interval);
    if (kind == kCondBit)
        w.U8(rec.SetBit);
    else
        w.U32(rec.SetValue);
    return r.Finish();
}

std::size_t AppendParaDataRecord(std::vector<std::uint8_t>& out, const TParaDataSetRec& rec)
{
    RecordBuilder r(out, rcParameterBlock);
    r.DevRef(rec.Addr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.Spare, rec.DevCode);
    r.W().U32(rec.Length);
    return r.Finish();
}

std::size_t AppendKeyModeRecord(std::vector<std::uint8_t>& out, const TKeyModeRec& rec)
{
    RecordBuilder r(out, rcKeyString);
    ka::BEWriter& w = r.W();
    w.U8(rec.KeyStrStation);
    w.U8(rec.KeyStrPort);
    w.U8(rec.KeyStrStartChar);
    w.U8(rec.KeyStrEndChar);
    w.Bytes(rec.KeyStrCodes);
    return r.Finish();
}

std::size_t AppendPgJmpRecords(std::vector<std::uint8_t>& out, const std::vector<std::unique_ptr<TPgJmpRec>>& list)
{
    std::size_t n = 0;
    for (const auto& rec : list)
        if (rec)
            n += AppendPgJmpRecord(out, *rec);
    return n;
}

std::size_t AppendFunKeyRecords(std::vector<std::uint8_t>& out, std::span<const TPgFunKeyRec, kFunKeyCount> keys)
{
    std::size_t n = 0;
    for (int slot = 0; slot < kFunKeyCount; ++slot)
        if (keys[slot].BtnKind != bkNone)
            n += AppendFunKeyRecord(out, keys[slot], TFunKeyIndex(slot));
    return n;
}

std::size_t AppendPgSysRecords(std::vector<std::uint8_t>& out, std::span<const TPgSysRec, 2> alarms)
{
    std::size_t n = 0;
    for (std::uint8_t index = 0; index < 2; ++index)
        if (alarms[index].DevAddr != -1)
            n += AppendPgSysRecord(out, alarms[index], index);
    return n;
}

} // namespace prj
