/*
 * Finds the reader for an object code and supplies the steps the field readers share.
 * FindTypeReader looks the code up in a table built once; the entry's Read checks the object's
 * class, runs the head step and then hands a BEReader placed behind the head to the kind's own
 * function. Those functions report through Done and Damaged, which attach the reader's position to
 * a failure.
 */
#include "typereaders.h"

#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/recordlayout.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"

#include <array>

namespace kv {

namespace {

// The reader of a kind whose objects are of class T: the head step, then
// ReadFields behind the head.
template <typename T, ka::Result (*ReadFields)(T&, ka::BEReader&, Bytes)>
constexpr TypeReader ReaderOf()
{
    // ReadFields is a template argument, so neither lambda captures anything and one template
    // serves every kind but the shape.
    return {[](TKaObj& obj) { return dynamic_cast<T*>(&obj) != nullptr; },
            [](TKaObj& obj, Bytes rec) {
                // The class is tested before the head step, so an object of the wrong class is
                // turned down unchanged.
                T* typed = dynamic_cast<T*>(&obj);
                if (!typed)
                    return ka::Result::Failed(QStringLiteral("The object is not of its record's kind."));
                ka::Result head = DataToBaseRecord(obj, rec);
                if (!head)
                    return head;
                ka::BEReader r(rec);
                // A new reader starts at the record's first byte, while the field readers expect
                // to start behind the head.
                r.Seek(ka::layout::kHeadSize);
                return ReadFields(*typed, r, rec);
            }};
}

// A shape reads its whole record itself, in the head step.
constexpr TypeReader kShapeReader{[](TKaObj&) { return true; }, DataToBaseRecord};

using ReaderTable = std::array<TypeReader, kLastObjCode + 1>;

ReaderTable MakeTable()
{
    // The braces leave the entries empty, and a code that gets no reader below is recognised by
    // its empty Read.
    ReaderTable t{};
    t[otStaticText] = ReaderOf<TStTxt, ReadStTxt>();
    t[otNumericDisplay] = ReaderOf<TKaVal, ReadKaVal>();
    t[otBitLamp] = ReaderOf<TKaDevBmp, ReadKaDevBmp>();
    t[otValueRangePicture] = ReaderOf<TVrgBmp, ReadVrgBmp>();
    t[otStaticPicture] = ReaderOf<TStBmp, ReadStBmp>();
    t[otMultiStatePicture] = ReaderOf<TActBmp, ReadActBmp>();
    t[otScale] = ReaderOf<TScale, ReadScale>();
    t[otBarGraph] = ReaderOf<TProgBar, ReadProgBar>();
    t[otCircularMeter] = ReaderOf<TCirMeter, ReadCirMeter>();
    t[otMessageText] = ReaderOf<TMsgTxt, ReadMsgTxt>();
    t[otButton] = ReaderOf<TKaBtn, ReadKaBtn>();
    t[otTrendCurve] = ReaderOf<TKaCurve, ReadKaCurve>();
    t[otXYCurve] = ReaderOf<TKaXyCurve, ReadKaXyCurve>();
    t[otClock] = ReaderOf<TRtc, ReadRtc>();
    t[otShape] = kShapeReader;
    t[otLamp] = ReaderOf<TLight, ReadLight>();
    t[otUnitSymbol] = ReaderOf<TMetrol, ReadMetrol>();
    t[otNumericInput] = ReaderOf<TKaGetVal, ReadKaGetVal>();
    t[otBitLampWithValue] = ReaderOf<TKaAdvDevBmp, ReadKaAdvDevBmp>();
    return t;
}

} // namespace

const TypeReader* FindTypeReader(TKaObjType type)
{
    // Being static, the table outlives the call, so the returned pointer stays valid.
    static const ReaderTable table = MakeTable();
    // The code check has to come first, because it guards the index into the table.
    if (!IsObjectCode(type) || !table[std::size_t(type)].Read)
        return nullptr;
    return &table[std::size_t(type)];
}

ka::Result Damaged(const ka::BEReader& r, const QString& why) { return ka::Result::Failed(why, r.Pos()); }

ka::Result Done(const ka::BEReader& r)
{
    return r.Ok() ? ka::Result{} : Damaged(r, QStringLiteral("The record ends inside its fields."));
}

TRecDevRef ReadRef(ka::BEReader& r)
{
    TRecDevRef ref;
    const Bytes bytes = r.Bytes(TRecDevRef::kSize);
    // A record that ends too early gives no bytes here. The reference then keeps its defaults, and
    // the caller learns of the damage from the reader's Ok().
    if (!bytes.empty())
        ref.Decode(bytes);
    return ref;
}

} // namespace kv
