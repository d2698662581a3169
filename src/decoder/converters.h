#pragma once
// The converters of the converter library, under the C names by which the
// program looks them up at run time. Each turns one stored record back into an
// object or a record that the caller owns, and keeps nothing between calls.
//
// Every converter is given the record (rec points at its code), the record's
// offset in its stream (used for nothing but the caller's bookkeeping) and the
// number of bytes from rec to the end of the stream. The record's length field
// must lie within those bytes, and nothing is read beyond the record.
//
// Results:
//   > 0          the bytes consumed, which is the record's length (the head
//                size for a page object, which has nothing more to read)
//   kvOtherSlot  the record is for another key slot or alarm; nothing is read
//   kvNoReader   the object's type has no reader; nothing is read
//   kvDamaged    the record is damaged: a record destination is left as it
//                was, an object may be half filled and is to be dropped
#include "objects/panelrecords.h"

#include <cstddef>
#include <cstdint>

class TKaObj;

inline constexpr int kvOtherSlot = 0;
inline constexpr int kvNoReader = -1;
inline constexpr int kvDamaged = -2;

extern "C" {

// An object record into obj, which the caller created for the record's code.
// Dispatches on obj->ObjType, not on the stored code.
int _DatatoObjInfo(TKaObj* obj, const std::uint8_t* rec, int pos, std::size_t avail);
// The 14-byte head only (a shape reads its whole record).
int _DataToKaObj(TKaObj* obj, const std::uint8_t* rec, int pos, std::size_t avail);
// 1000: a page-change condition.
int _DataToPgJmp(TPgJmpRec* dst, const std::uint8_t* rec, int pos, std::size_t avail);
// 1001: a function key, only when its key byte equals dst->KeyIndex.
int _DataToPgFunKey(TPgFunKeyRec* dst, const std::uint8_t* rec, int pos, std::size_t avail);
// 1002: an alarm, only when its index byte equals index (0 buzzer, 1 LED).
int _DataToPgSys(TPgSysRec* dst, int index, const std::uint8_t* rec, int pos, std::size_t avail);
// 1003: page hide.
int _DataToPgHide(TPgHideRec* dst, const std::uint8_t* rec, int pos, std::size_t avail);
// 1004 or 1006: a write-back address.
int _DataToPLCValSet(TPLCValSetRec* dst, const std::uint8_t* rec, int pos, std::size_t avail);
// 1009: the power-on macro.
int _DataToMacPowerOn(TMacPowerOnRec* dst, const std::uint8_t* rec, int pos, std::size_t avail);
// 1012: the parameter block.
int _DataToParaDataSet(TParaDataSetRec* dst, const std::uint8_t* rec, int pos, std::size_t avail);

using TDatatoObjInfoFn = int (*)(TKaObj*, const std::uint8_t*, int, std::size_t);
using TDataToKaObjFn = int (*)(TKaObj*, const std::uint8_t*, int, std::size_t);
using TDataToPgJmpFn = int (*)(TPgJmpRec*, const std::uint8_t*, int, std::size_t);
using TDataToPgFunKeyFn = int (*)(TPgFunKeyRec*, const std::uint8_t*, int, std::size_t);
using TDataToPgSysFn = int (*)(TPgSysRec*, int, const std::uint8_t*, int, std::size_t);
using TDataToPgHideFn = int (*)(TPgHideRec*, const std::uint8_t*, int, std::size_t);
using TDataToPLCValSetFn = int (*)(TPLCValSetRec*, const std::uint8_t*, int, std::size_t);
using TDataToMacPowerOnFn = int (*)(TMacPowerOnRec*, const std::uint8_t*, int, std::size_t);
using TDataToParaDataSetFn = int (*)(TParaDataSetRec*, const std::uint8_t*, int, std::size_t);

} // extern "C"
