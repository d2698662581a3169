#include "pagerecreaders.h"

#include "converters.h"
#include "objects/bigendian.h"
#include "objects/recdevref.h"
#include "recordbytes.h"

namespace kv {

namespace {

constexpr std::size_t kRefAt = 4;

TRecDevRef RefAt(Bytes rec, std::size_t at)
{
    TRecDevRef ref;
    ref.Decode(rec.subspan(at)); // callers checked the record holds it
    return ref;
}

// A stored reference into the fields a record keeps it in.
template <typename Addr, typename Flag, typename Byte>
void StoreRef(const TRecDevRef& ref, Addr& addr, Flag& useDevName, Flag& panelMem, Byte& station, Byte& port,
    Byte& spare, Byte& devCode)
{
    addr = ref.Addr;
    useDevName = ref.UseDevName;
    panelMem = ref.PanelMem;
    station = ref.Station;
    port = ref.Port;
    spare = ref.Spare;
    devCode = ref.DevCode;
}

// Length of a function-key record with the tail of its kind.
std::size_t FunKeyLength(TBtnKind kind)
{
    switch (kind) {
    case bkMultiState: return 40;
    case bkInputValue: return 51;
    case bkSetConstant: return 45;
    case bkIncrement:
    case bkDecrement: return 47;
    case bkChangePage: return 41;
    default: return 39;
    }
}

} // namespace

int ReadPgJmp(TPgJmpRec& dst, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 18);
    if (rec.empty())
        return kvDamaged;
    std::uint8_t kind = rec[14] & 0xF0;
    if (kind != kCondValue && kind != kCondLsb)
        kind = kCondBit;
    if (kind != kCondBit && rec.size() < 22)
        return kvDamaged;
    StoreRef(RefAt(rec, kRefAt), dst.DevAddr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.Spare,
        dst.DevCode);
    dst.ValType = rec[13];
    dst.CondKind = kind;
    dst.Long32 = rec[14] & 0x0F;
    dst.TargetPage = ka::GetBE16(&rec[15]);
    if (kind == kCondBit) {
        dst.BitState = rec[17] == 1 ? 1 : 0;
    } else {
        dst.CmpOp = rec[17];
        dst.CmpValue = ka::GetBE32(&rec[18]);
    }
    return int(rec.size());
}

int ReadPgFunKey(TPgFunKeyRec& dst, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 39);
    if (rec.empty())
        return kvDamaged;
    if (rec[33] != dst.KeyIndex)
        return kvOtherSlot;
    const TBtnKind kind = rec[38];
    if (rec.size() < FunKeyLength(kind))
        return kvDamaged;

    StoreRef(RefAt(rec, 4), dst.WriteAddr, dst.WriteUseDevName, dst.WritePanelMem, dst.WriteStation, dst.WritePort,
        dst.WriteSpare, dst.WriteDevCode);
    StoreRef(RefAt(rec, 13), dst.ReadAddr, dst.ReadUseDevName, dst.ReadPanelMem, dst.ReadStation, dst.ReadPort,
        dst.ReadSpare, dst.ReadDevCode);
    StoreRef(RefAt(rec, 22), dst.CallAddr, dst.CallUseDevName, dst.CallPanelMem, dst.CallStation, dst.CallPort,
        dst.CallSpare, dst.CallDevCode);
    dst.ReadUsed = dst.ReadAddr != -1;
    dst.CallUsed = dst.CallAddr != -1;
    dst.CallState = (rec[31] & 0xF0) != 0;
    dst.CallOrder = (rec[31] & 0x0F) != 0;
    dst.TotalState = rec[32];
    for (int i = 0; i < 4; ++i)
        dst.Password[std::size_t(i)] = 255; // the record holds no password
    dst.UserLevel = rec[34];
    dst.BtnKind = kind;

    dst.StateTarget = kCondValue;
    switch (kind) {
    case bkMultiState:
        dst.StateStep = (rec[39] & 0x0F) != 0;
        dst.StateTarget = rec[39] & 0xF0;
        break;
    case bkInputValue:
        dst.ValType = rec[39];
        dst.Is32Bit = rec[40];
        dst.IntDigits = rec[41];
        dst.DecDigits = rec[42];
        dst.KindVal1 = std::int32_t(ka::GetBE32(&rec[43]));
        dst.KindVal2 = std::int32_t(ka::GetBE32(&rec[47]));
        break;
    case bkSetConstant:
        dst.ValType = rec[39];
        dst.Is32Bit = rec[40];
        dst.KindVal1 = std::int32_t(ka::GetBE32(&rec[41]));
        break;
    case bkIncrement:
    case bkDecrement:
        dst.ValType = rec[39];
        dst.Is32Bit = rec[40];
        dst.KindVal1 = ka::GetBE16(&rec[41]);
        dst.KindVal2 = std::int32_t(ka::GetBE32(&rec[43]));
        break;
    case bkChangePage:
        dst.WriteAddr = dst.ReadAddr = dst.CallAddr = -1;
        dst.KindVal1 = ka::GetBE16(&rec[39]);
        break;
    case bkSetPassword:
        dst.WriteAddr = dst.ReadAddr = dst.CallAddr = -1;
        break;
    default:
        if (kind <= bkMaintained)
            dst.StateTarget = kCondBit;
        break;
    }
    return int(rec.size());
}

int ReadPgSys(TPgSysRec& dst, int index, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 21);
    if (rec.empty())
        return kvDamaged;
    if (rec[14] != index)
        return kvOtherSlot;
    StoreRef(RefAt(rec, kRefAt), dst.DevAddr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.RefSpare,
        dst.DevCode);
    dst.ValType = rec[13];
    dst.CondKind = rec[15];
    dst.CmpOp = rec[16];
    dst.CmpValue = ka::GetBE32(&rec[17]);
    return int(rec.size());
}

int ReadPgHide(TPgHideRec& dst, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 6);
    if (rec.empty())
        return kvDamaged;
    dst[0] = rec[4] != 0;
    dst[1] = rec[5]; // carried as it is, like the writer does
    return int(rec.size());
}

int ReadPLCValSet(TPLCValSetRec& dst, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 13);
    if (rec.empty())
        return kvDamaged;
    StoreRef(RefAt(rec, kRefAt), dst.Addr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.Spare,
        dst.DevCode);
    return int(rec.size());
}

int ReadMacPowerOn(TMacPowerOnRec& dst, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 17);
    if (rec.empty())
        return kvDamaged;
    const std::uint8_t kind = rec[14] & 0xF0;
    if (kind != kCondBit && rec.size() < 20)
        return kvDamaged;
    StoreRef(RefAt(rec, kRefAt), dst.DevAddr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.RefSpare,
        dst.DevCode);
    dst.ValType = rec[13];
    dst.SetKind = kind;
    dst.ValLen = rec[14] & 0x0F;
    dst.Interval = rec[15];
    if (kind == kCondBit)
        dst.SetBit = rec[16] != 0;
    else
        dst.SetValue = ka::GetBE32(&rec[16]);
    return int(rec.size());
}

int ReadParaDataSet(TParaDataSetRec& dst, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 17);
    if (rec.empty())
        return kvDamaged;
    StoreRef(RefAt(rec, kRefAt), dst.Addr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.Spare,
        dst.DevCode);
    dst.Length = ka::GetBE32(&rec[13]);
    return int(rec.size());
}

} // namespace kv
