/*
 * Decodes one page record into whichever destination the caller supplied for its code. The switch
 * picks a converter from the table, and a missing destination or a code not listed gives NoPlace
 * without any conversion. Jumps, function keys and alarms need extra steps around the converter,
 * such as appending to a list, choosing a slot or calling the caller's hook after a good read.
 */
#include "pagerecordreader.h"

#include "objects/kaobjtype.h"
#include "objects/recordlayout.h"
#include "project/projectrecords.h"

namespace prj {

namespace {

using namespace ka::layout;

// Converters report success as a positive number; zero and negative results both count as damage.
RecordRead Outcome(int n) { return n > 0 ? RecordRead::Read : RecordRead::Damaged; }

class PageRecordReader {
public:
    // The converters receive the start of the available bytes plus the record's offset, not a
    // pointer to the record itself. The reader keeps references to its arguments and must not
    // outlive them.
    PageRecordReader(const ka::StreamRecord& rec, std::span<const std::uint8_t> avail, const ConverterTable& table,
                     const PageRecordPlaces& places)
        : rec_(rec), at_(avail.data()), avail_(avail.size()), pos_(int(rec.Offset)), t_(table), p_(places)
    {
    }

    RecordRead Read()
    {
        switch (rec_.Code) {
        case rcPageHide: return p_.Hide ? Outcome(t_.DataToPgHide(p_.Hide, at_, pos_, avail_)) : RecordRead::NoPlace;
        case rcPageNumberWrite: return ValSet(p_.PageNumberWrite);
        case rcClockWrite: return ValSet(p_.ClockWrite);
        case rcPowerOnMacro:
            return p_.PowerOn ? Outcome(t_.DataToMacPowerOn(p_.PowerOn, at_, pos_, avail_)) : RecordRead::NoPlace;
        case rcParameterBlock:
            return p_.Parameters ? Outcome(t_.DataToParaDataSet(p_.Parameters, at_, pos_, avail_))
                                 : RecordRead::NoPlace;
        case rcPageJump: return p_.Jumps ? PageJump() : RecordRead::NoPlace;
        case rcFunctionKey: return p_.Keys ? FunctionKey() : RecordRead::NoPlace;
        case rcAlarm: return p_.Alarms ? Alarm() : RecordRead::NoPlace;
        default: return RecordRead::NoPlace;
        }
    }

private:
    RecordRead ValSet(TPLCValSetRec* place)
    {
        return place ? Outcome(t_.DataToPLCValSet(place, at_, pos_, avail_)) : RecordRead::NoPlace;
    }

    RecordRead PageJump()
    {
        // The jump is filled in a separate record and appended only after a good read, so a
        // damaged one leaves the list and LastJump as they were.
        auto jump = std::make_unique<TPgJmpRec>();
        InitPgJmpRec(*jump);
        if (t_.DataToPgJmp(jump.get(), at_, pos_, avail_) <= 0)
            return RecordRead::Damaged;
        // Taken before the move empties jump; it stays valid because the record itself does not
        // change address.
        TPgJmpRec& read = *jump;
        p_.Jumps->push_back(std::move(jump));
        if (p_.LastJump)
            *p_.LastJump = &read;
        if (p_.JumpRead)
            p_.JumpRead(read);
        return RecordRead::Read;
    }

    RecordRead FunctionKey()
    {
        if (rec_.Bytes.size() < kFunKeyTailAt)
            return RecordRead::Damaged;
        const std::uint8_t slot = rec_.Bytes[kFunKeySlotAt];
        // The slot is unsigned, so this upper bound is enough to protect the indexing of Keys and
        // KeyUsed.
        if (slot >= kFunKeyCount)
            return RecordRead::Skipped; // names no key of the panel
        TPgFunKeyRec& key = p_.Keys[slot];
        // The converter takes the record for the slot the key index names.
        key.KeyIndex = slot;
        if (t_.DataToPgFunKey(&key, at_, pos_, avail_) <= 0)
            return RecordRead::Damaged;
        // A record that was read but defines no key clears the flag. A damaged one returns earlier
        // and leaves the flag alone.
        if (p_.KeyUsed)
            p_.KeyUsed[slot] = key.BtnKind != bkNone;
        if (p_.KeyRead)
            p_.KeyRead(key);
        return RecordRead::Read;
    }

    RecordRead Alarm()
    {
        // The converter takes the record only for the index it names.
        for (int index = 0; index < 2; ++index) {
            TPgSysRec& alarm = p_.Alarms[index];
            const int n = t_.DataToPgSys(&alarm, index, at_, pos_, avail_);
            // This must be tested before Outcome, which knows only read and damaged. A record for
            // alarm 1 is declined at index 0 and taken on the second pass.
            if (n == kvOtherSlot)
                continue;
            if (n > 0 && p_.AlarmRead)
                p_.AlarmRead(alarm);
            return Outcome(n);
        }
        // Reached when the converter declined the record for both indices, so it belongs to
        // neither alarm.
        return RecordRead::Skipped;
    }

    const ka::StreamRecord& rec_;
    const std::uint8_t* at_;
    std::size_t avail_;
    int pos_;
    const ConverterTable& t_;
    const PageRecordPlaces& p_;
};

} // namespace

RecordRead ReadPageRecord(const ka::StreamRecord& rec, std::span<const std::uint8_t> avail, const ConverterTable& table,
                          const PageRecordPlaces& places)
{
    // The temporary reader lives until the end of this statement, within the lifetime of the
    // arguments it refers to.
    return PageRecordReader(rec, avail, table, places).Read();
}

} // namespace prj
