/*
 * Serialises page and common-area records into a byte vector. Each single-record function opens an
 * ObjRecordBuilder under a record code, adds the fields in stored order and returns the size that
 * Finish gives. The group functions at the end call these for the entries in use and sum the
 * sizes, so that a caller can add up a stream length. The order of the calls is the format: moving
 * or dropping one shifts the bytes behind it.
 */
#include "pagerecords.h"

#include "project/btnrecord.h"
#include "project/objrecordbuilder.h"

namespace prj {

std::size_t AppendPageHideRecord(std::vector<std::uint8_t>& out, const TPgHideRec& hide)
{
    ObjRecordBuilder r(out, rcPageHide);
    r.U8(hide[0]);
    r.U8(hide[1]);
    r.Zeros(2);
    return r.Finish();
}

std::size_t AppendPgJmpRecord(std::vector<std::uint8_t>& out, const TPgJmpRec& rec)
{
    ObjRecordBuilder r(out, rcPageJump);
    r.RefBlock(TRecDevRef::Make(rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.Spare,
                                rec.DevCode));
    r.U8(rec.ValType);
    // One byte carries the condition kind and Long32, joined by addition, so the kind has to leave
    // the low bits free or the sum would read as another kind.
    r.U8(std::uint8_t(rec.CondKind + rec.Long32));
    r.U16(std::uint32_t(rec.TargetPage));
    // The kind decides the tail: an operator and a 32-bit value make 4 + 9 + 4 + 1 + 4 = 22 bytes,
    // a lone bit state 4 + 9 + 4 + 1 = 18.
    if (rec.CondKind == kCondValue || rec.CondKind == kCondLsb) {
        r.U8(rec.CmpOp);
        r.U32(rec.CmpValue);
    } else {
        r.U8(rec.BitState);
    }
    return r.Finish();
}

std::size_t AppendFunKeyRecord(std::vector<std::uint8_t>& out, const TPgFunKeyRec& key, TFunKeyIndex slot)
{
    ObjRecordBuilder r(out, rcFunctionKey);
    r.RefBlock(TRecDevRef::Make(key.WriteAddr, key.WriteUseDevName, key.WritePanelMem, key.WriteStation,
                                key.WritePort, key.WriteSpare, key.WriteDevCode));
    r.RefBlock(TRecDevRef::Make(key.ReadAddr, key.ReadUseDevName, key.ReadPanelMem, key.ReadStation, key.ReadPort,
                                key.ReadSpare, key.ReadDevCode));
    r.RefBlock(TRecDevRef::Make(key.CallAddr, key.CallUseDevName, key.CallPanelMem, key.CallStation, key.CallPort,
                                key.CallSpare, key.CallDevCode));
    // Two flags share this byte, CallOrder in bit 0 and CallState in bit 4; both set give 0x11.
    r.U8((key.CallOrder ? 0x01 : 0) | (key.CallState ? 0x10 : 0));
    r.U8(key.TotalState);
    // Head 4, three references 27 and the two bytes above put the slot at offset 33.
    r.U8(slot);
    r.U8(std::uint32_t(key.UserLevel));
    r.Zeros(3);
    r.U8(key.BtnKind);
    PutKindTail(r, key);
    return r.Finish();
}

std::size_t AppendPgSysRecord(std::vector<std::uint8_t>& out, const TPgSysRec& rec, std::uint8_t index)
{
    ObjRecordBuilder r(out, rcAlarm);
    r.RefBlock(TRecDevRef::Make(rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.RefSpare,
                                rec.DevCode));
    r.U8(rec.ValType);
    r.U8(index);
    r.U8(rec.CondKind);
    r.U8(rec.CmpOp);
    r.U32(rec.CmpValue);
    return r.Finish();
}

std::size_t AppendValSetRecord(std::vector<std::uint8_t>& out, TPanelRecCode code, const TPLCValSetRec& rec)
{
    ObjRecordBuilder r(out, code);
    r.RefBlock(TRecDevRef::Make(rec.Addr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.Spare,
                                rec.DevCode));
    return r.Finish();
}

std::size_t AppendMacPowerOnRecord(std::vector<std::uint8_t>& out, const TMacPowerOnRec& rec)
{
    ObjRecordBuilder r(out, rcPowerOnMacro);
    r.RefBlock(TRecDevRef::Make(rec.DevAddr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.RefSpare,
                                rec.DevCode));
    r.U8(rec.ValType);
    // The low nibble of SetKind is dropped to make room for the length: SetKind 0x23 with ValLen 2
    // stores 0x22. The masked kind also picks the tail, one byte or four.
    const std::uint8_t kind = rec.SetKind & 0xF0;
    r.U8(kind | (rec.ValLen & 0x0F));
    r.U8(rec.Interval);
    if (kind == kCondBit)
        r.U8(rec.SetBit);
    else
        r.U32(rec.SetValue);
    return r.Finish();
}

std::size_t AppendParaDataRecord(std::vector<std::uint8_t>& out, const TParaDataSetRec& rec)
{
    ObjRecordBuilder r(out, rcParameterBlock);
    r.RefBlock(TRecDevRef::Make(rec.Addr, rec.UseDevName, rec.PanelMem, rec.Station, rec.Port, rec.Spare,
                                rec.DevCode));
    r.U32(rec.Length);
    return r.Finish();
}

std::size_t AppendKeyModeRecord(std::vector<std::uint8_t>& out, const TKeyModeRec& rec)
{
    ObjRecordBuilder r(out, rcKeyString);
    r.U8(rec.KeyStrStation);
    r.U8(rec.KeyStrPort);
    r.U8(rec.KeyStrStartChar);
    r.U8(rec.KeyStrEndChar);
    r.Bytes(rec.KeyStrCodes);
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
    // Unused slots write nothing, yet the others keep their number: keys in slots 0 and 5 give two
    // records that carry 0 and 5.
    for (int slot = 0; slot < kFunKeyCount; ++slot)
        if (keys[slot].BtnKind != bkNone)
            n += AppendFunKeyRecord(out, keys[slot], TFunKeyIndex(slot));
    return n;
}

std::size_t AppendPgSysRecords(std::vector<std::uint8_t>& out, std::span<const TPgSysRec, 2> alarms)
{
    std::size_t n = 0;
    // DevAddr -1 marks an alarm as unused. With only the second in use, one record is written, and
    // its index is still 1.
    for (std::uint8_t index = 0; index < 2; ++index)
        if (alarms[index].DevAddr != -1)
            n += AppendPgSysRecord(out, alarms[index], index);
    return n;
}

} // namespace prj
