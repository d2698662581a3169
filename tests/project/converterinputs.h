#pragma once
// What the converters' fuzz target does with one input, shared with the test
// that reads the inputs found troublesome (tests/data/fuzzfinds,
// "cv_<converter>-..."): the first record of the input, in a heap block of exactly
// its size, goes to every converter of the library that could take it. What a
// converter reads is saved, read back and saved again, and the two saves must
// give the same bytes. ConvertRecord returns what it found wrong, empty when
// nothing; none of it may crash, hang, take long or touch memory it does not
// own.
#include "common/objcreator.h"
#include "common/recordblock.h"
#include "objects/bigendian.h"
#include "objects/recordlayout.h"
#include "objects/recordsink.h"
#include "project/converterlib.h"
#include "project/objrecwriters.h"
#include "project/pagerecords.h"
#include "project/projectrecords.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace converter_fuzz {

namespace detail {

// Read block with read into a copy of fresh, save what was read, read the
// saved record back into another copy and save that: read(rec, bytes, size)
// gives the bytes used, save(out, rec) appends the stored record.
template <typename Rec, typename Read, typename Save>
std::string SavedTwice(const std::string& what, const testing_fuzz::RecordBlock& block, const Rec& fresh, Read read,
                       Save save)
{
    Rec rec = fresh;
    const int used = read(rec, block.Data(), block.Size());
    if (used > int(block.Size()))
        return what + ": more bytes used than the record holds";
    if (used <= 0)
        return {};
    std::vector<std::uint8_t> first;
    save(first, rec);
    if (first.empty())
        return {}; // nothing that could be stored
    const testing_fuzz::RecordBlock saved(first);
    Rec again = fresh;
    if (read(again, saved.Data(), saved.Size()) != int(saved.Size()))
        return what + ": a saved record does not read back whole";
    std::vector<std::uint8_t> second;
    save(second, again);
    if (second != first)
        return what + ": a second save gives other bytes";
    return {};
}

// An object as the page loader leaves it: drawn, unless it is larger than any
// screen (the loader cuts those off; they would only take long to draw).
inline void DrawAsLoaded(TKaObj& obj)
{
    constexpr int kScreen = 1024;
    if (obj.Width() <= kScreen && obj.Height() <= kScreen)
        obj.BmpRePaint();
}

// As SavedTwice, for an object made for code. A reader of the head only
// (headOnly) takes 14 bytes of the saved record, the shape all of it.
inline std::string ObjectSavedTwice(const std::string& what, const testing_fuzz::RecordBlock& block, TKaObjType code,
                                    TDatatoObjInfoFn read, bool headOnly)
{
    std::unique_ptr<TKaObj> obj = testing_objects::CreateObj(code);
    if (!obj)
        return {};
    const int used = read(obj.get(), block.Data(), 0, block.Size());
    if (used > int(block.Size()))
        return what + ": more bytes used than the record holds";
    const prj::ObjRecordWriter write = prj::FindObjRecordWriter(code);
    if (used <= 0 || !write)
        return {};
    DrawAsLoaded(*obj);
    std::vector<std::uint8_t> first;
    ka::MemoryRecordSink firstSink(first);
    if (write(*obj, firstSink, 0) <= 0)
        return {}; // refused as unstorable
    const testing_fuzz::RecordBlock saved(first);
    std::unique_ptr<TKaObj> again = testing_objects::CreateObj(code);
    const std::size_t whole = headOnly && code != otShape ? ka::layout::kHeadSize : saved.Size();
    if (read(again.get(), saved.Data(), 0, saved.Size()) != int(whole))
        return what + ": a saved record does not read back whole";
    DrawAsLoaded(*again);
    std::vector<std::uint8_t> second;
    ka::MemoryRecordSink secondSink(second);
    write(*again, secondSink, 0);
    if (second != first)
        return what + ": a second save gives other bytes";
    return {};
}

} // namespace detail

inline std::string ConvertRecord(std::span<const std::uint8_t> input, const prj::ConverterTable& t)
{
    const testing_fuzz::RecordBlock block(input);
    const TKaObjType code = block.Size() >= 2 ? TKaObjType(ka::GetBE16(block.Data())) : TKaObjType(0);
    std::string fault;
    const auto check = [&fault](std::string found) {
        if (fault.empty())
            fault = std::move(found);
    };

    // An object record goes to an object made for its code.
    check(detail::ObjectSavedTwice("_DatatoObjInfo", block, code, t.DatatoObjInfo, false));
    check(detail::ObjectSavedTwice("_DataToKaObj", block, code, t.DataToKaObj, true));

    // Every page and system record converter is given the record whatever
    // its code (the stream reader sends each only its own): whatever it takes
    // from it must stay within the record and save back the same.
    TPgJmpRec jump;
    prj::InitPgJmpRec(jump);
    check(detail::SavedTwice(
        "_DataToPgJmp", block, jump,
        [&t](TPgJmpRec& r, const std::uint8_t* p, std::size_t n) { return t.DataToPgJmp(&r, p, 0, n); },
        [](std::vector<std::uint8_t>& out, const TPgJmpRec& r) { prj::AppendPgJmpRecord(out, r); }));
    for (TFunKeyIndex slot = 0; slot < kFunKeyCount; ++slot) {
        TPgFunKeyRec key;
        prj::ResetFunKeyRec(key);
        key.KeyIndex = slot;
        check(detail::SavedTwice(
            "_DataToPgFunKey", block, key,
            [&t](TPgFunKeyRec& r, const std::uint8_t* p, std::size_t n) { return t.DataToPgFunKey(&r, p, 0, n); },
            [slot](std::vector<std::uint8_t>& out, const TPgFunKeyRec& r) { prj::AppendFunKeyRecord(out, r, slot); }));
    }
    for (std::uint8_t index = 0; index < 2; ++index) {
        TPgSysRec alarm;
        prj::ResetSysRecRef(alarm);
        check(detail::SavedTwice(
            "_DataToPgSys", block, alarm,
            [&t, index](TPgSysRec& r, const std::uint8_t* p, std::size_t n) {
                return t.DataToPgSys(&r, index, p, 0, n);
            },
            [index](std::vector<std::uint8_t>& out, const TPgSysRec& r) { prj::AppendPgSysRecord(out, r, index); }));
    }
    check(detail::SavedTwice(
        "_DataToPgHide", block, TPgHideRec{},
        [&t](TPgHideRec& r, const std::uint8_t* p, std::size_t n) { return t.DataToPgHide(&r, p, 0, n); },
        [](std::vector<std::uint8_t>& out, const TPgHideRec& r) { prj::AppendPageHideRecord(out, r); }));
    TPLCValSetRec valSet;
    prj::ResetValSetRec(valSet);
    const TPanelRecCode valSetCode = code == rcPageNumberWrite ? rcPageNumberWrite : rcClockWrite;
    check(detail::SavedTwice(
        "_DataToPLCValSet", block, valSet,
        [&t](TPLCValSetRec& r, const std::uint8_t* p, std::size_t n) { return t.DataToPLCValSet(&r, p, 0, n); },
        [valSetCode](std::vector<std::uint8_t>& out, const TPLCValSetRec& r) {
            prj::AppendValSetRecord(out, valSetCode, r);
        }));
    check(detail::SavedTwice(
        "_DataToMacPowerOn", block, TMacPowerOnRec{},
        [&t](TMacPowerOnRec& r, const std::uint8_t* p, std::size_t n) { return t.DataToMacPowerOn(&r, p, 0, n); },
        [](std::vector<std::uint8_t>& out, const TMacPowerOnRec& r) { prj::AppendMacPowerOnRecord(out, r); }));
    check(detail::SavedTwice(
        "_DataToParaDataSet", block, TParaDataSetRec{},
        [&t](TParaDataSetRec& r, const std::uint8_t* p, std::size_t n) { return t.DataToParaDataSet(&r, p, 0, n); },
        [](std::vector<std::uint8_t>& out, const TParaDataSetRec& r) { prj::AppendParaDataRecord(out, r); }));
    return fault;
}

} // namespace converter_fuzz
