/*
 * Fills the caller's page and system records from stored bytes, taking each field at a fixed
 * offset. The converters have already checked the smallest length of a record; where a kind needs
 * more, the reader checks that itself before its first write, so a refused record leaves the
 * destination as it was. Device references are decoded by RefAt and spread over the destination's
 * fields, and the kind then decides how the remaining bytes are understood.
 */
#include "pagerecreaders.h"

#include "objects/bigendian.h"
#include "objects/recdevref.h"
#include "objects/recordlayout.h"

namespace kv {

namespace {

using namespace ka::layout;

// The record needs more bytes than it has for what its fields say.
ka::Result TooShortFor(Bytes rec, const char* what)
{
    return ka::Result::Failed(QStringLiteral("The record is too short for %1.").arg(QLatin1String(what)), rec.size());
}

TRecDevRef RefAt(Bytes rec, std::size_t at)
{
    TRecDevRef ref;
    ref.Decode(rec.subspan(at)); // callers checked the record holds it
    return ref;
}

} // namespace

ka::Result ReadPgJmp(TPgJmpRec& dst, Bytes rec)
{
    std::uint8_t kind = rec[kPgJmpKindAt] & 0xF0;
    // Any other kind is taken as a bit condition, the short form, so it needs no further length
    // check.
    if (kind != kCondValue && kind != kCondLsb)
        kind = kCondBit;
    if (kind != kCondBit && rec.size() < kPgJmpValueSize)
        return TooShortFor(rec, "a value condition");
    RefAt(rec, kPageRefAt)
        .Spread(dst.DevAddr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.Spare, dst.DevCode);
    dst.ValType = rec[13];
    dst.CondKind = kind;
    dst.Long32 = rec[14] & 0x0F;
    // Big-endian: bytes 01 02 name page 258.
    dst.TargetPage = ka::GetBE16(&rec[15]);
    if (kind == kCondBit) {
        // Byte 17 has two meanings: here the bit state, where anything but 1 counts as 0, and
        // below the comparison operator. The fields of the form not stored are left untouched.
        dst.BitState = rec[17] == 1 ? 1 : 0;
    } else {
        dst.CmpOp = rec[17];
        dst.CmpValue = ka::GetBE32(&rec[18]);
    }
    return {};
}

ka::Result ReadPgFunKey(TPgFunKeyRec& dst, Bytes rec)
{
    const TBtnKind kind = rec[kFunKeyKindAt];
    // The tail's length depends on the action, so it is checked here, ahead of every fixed index
    // from 39 on.
    if (rec.size() < kFunKeyTailAt + KindTailSize(kind))
        return TooShortFor(rec, "the tail of its key's action");

    RefAt(rec, kPageRefAt)
        .Spread(dst.WriteAddr, dst.WriteUseDevName, dst.WritePanelMem, dst.WriteStation, dst.WritePort, dst.WriteSpare,
                dst.WriteDevCode);
    RefAt(rec, kPageRefAt + TRecDevRef::kSize)
        .Spread(dst.ReadAddr, dst.ReadUseDevName, dst.ReadPanelMem, dst.ReadStation, dst.ReadPort, dst.ReadSpare,
                dst.ReadDevCode);
    RefAt(rec, kPageRefAt + 2 * TRecDevRef::kSize)
        .Spread(dst.CallAddr, dst.CallUseDevName, dst.CallPanelMem, dst.CallStation, dst.CallPort, dst.CallSpare,
                dst.CallDevCode);
    dst.ReadUsed = dst.ReadAddr != -1;
    dst.CallUsed = dst.CallAddr != -1;
    dst.CallState = (rec[31] & 0xF0) != 0;
    dst.CallOrder = (rec[31] & 0x0F) != 0;
    dst.TotalState = rec[32];
    for (int i = 0; i < 4; ++i)
        dst.Password[std::size_t(i)] = 255; // the record holds no password
    dst.UserLevel = rec[34];
    dst.BtnKind = kind;

    // Stands for the kinds that set no target below; multi-state takes its own from the record,
    // and kinds up to bkMaintained get kCondBit.
    dst.StateTarget = kCondValue;
    switch (kind) {
    case bkMultiState:
        // 0x21 gives StateStep true and StateTarget 0x20.
        dst.StateStep = (rec[39] & 0x0F) != 0;
        dst.StateTarget = rec[39] & 0xF0;
        break;
    case bkInputValue:
        dst.ValType = rec[39];
        dst.Is32Bit = rec[40];
        dst.IntDigits = rec[41];
        dst.DecDigits = rec[42];
        // The digit counts at 41 and 42 push the first value to 43; a constant, which has none,
        // starts at 41.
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
        // The step is only 16 bits wide, so KindVal2 follows at 43, not 45.
        dst.KindVal1 = ka::GetBE16(&rec[41]);
        dst.KindVal2 = std::int32_t(ka::GetBE32(&rec[43]));
        break;
    case bkChangePage:
        // This action uses no device, so whatever addresses were stored are replaced by -1.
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
    return {};
}

ka::Result ReadPgSys(TPgSysRec& dst, Bytes rec)
{
    // The converter has matched the alarm's index before this call; dst does not keep it.
    RefAt(rec, kPageRefAt)
        .Spread(dst.DevAddr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.RefSpare, dst.DevCode);
    dst.ValType = rec[13];
    dst.CondKind = rec[15];
    dst.CmpOp = rec[16];
    dst.CmpValue = ka::GetBE32(&rec[17]);
    return {};
}

ka::Result ReadPgHide(TPgHideRec& dst, Bytes rec)
{
    // Any nonzero first flag counts as set.
    dst[0] = rec[kPgHideFlagsAt] != 0;
    dst[1] = rec[kPgHideFlagsAt + 1]; // carried as it is, like the writer does
    return {};
}

ka::Result ReadPLCValSet(TPLCValSetRec& dst, Bytes rec)
{
    RefAt(rec, kPageRefAt)
        .Spread(dst.Addr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.Spare, dst.DevCode);
    return {};
}

ka::Result ReadMacPowerOn(TMacPowerOnRec& dst, Bytes rec)
{
    // Unlike a page jump, an unknown kind is kept as stored and must have the longer value form.
    const std::uint8_t kind = rec[kMacPowerOnKindAt] & 0xF0;
    if (kind != kCondBit && rec.size() < kMacPowerOnValueSize)
        return TooShortFor(rec, "a value macro");
    RefAt(rec, kPageRefAt)
        .Spread(dst.DevAddr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.RefSpare, dst.DevCode);
    dst.ValType = rec[13];
    dst.SetKind = kind;
    dst.ValLen = rec[14] & 0x0F;
    dst.Interval = rec[15];
    // Byte 16 is either the whole bit state, any nonzero value being on, or the first of four
    // value bytes.
    if (kind == kCondBit)
        dst.SetBit = rec[16] != 0;
    else
        dst.SetValue = ka::GetBE32(&rec[16]);
    return {};
}

ka::Result ReadParaDataSet(TParaDataSetRec& dst, Bytes rec)
{
    RefAt(rec, kPageRefAt)
        .Spread(dst.Addr, dst.UseDevName, dst.PanelMem, dst.Station, dst.Port, dst.Spare, dst.DevCode);
    // Bytes 13 to 16, high byte first: 00 00 01 00 is a length of 256.
    dst.Length = ka::GetBE32(&rec[13]);
    return {};
}

} // namespace kv
