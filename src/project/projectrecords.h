#pragma once
// Start values and resets of the project-wide records, the page-change list
// of the project, and the count of device conditions that limits new ones.
// All of them work on Gorm().
#include "objects/panelrecords.h"

#include <QString>

class THmPageData;

namespace prj {

inline constexpr int kMaxSysPgJumps = 20;
// New conditions are refused while more than this many are in use.
inline constexpr int kConditionEntryLimit = 68;

// The panel is the slave on the default port, so new references point at
// its own memory.
bool DefaultPortIsSlave();

// Reference defaults: address -1, device-name flag 1, panel-memory flag of the
// default port, default station and port.
void InitPgJmpRec(TPgJmpRec& rec); // a new condition; the rest stays as it is
void ResetSysRecRef(TPgSysRec& rec); // the reference only

void ResetFunKeyRec(TPgFunKeyRec& rec); // an empty key
void ResetSysFunKeys();
void ResetValSetRec(TPLCValSetRec& rec);
void ResetClockRec();
void ResetSysPgSysRecs();
void ResetPowerOnRec();
void ResetParaDataRec(); // the block's length stays
void ResetSysExtRefs(); // their panel-memory flags stay
void ClearSysPgJumps();

// The password every operator entry of a new project gets: the setting
// "Project/FactoryPassword" (six digits) of the per-user settings, "000000"
// when it is missing or not six digits.
QString FactoryPassword();
void ResetPasswords(); // level 0 and FactoryPassword() in every entry
void ResetPasswords(const QString& password); // six digits expected; the first six characters are used

// Start values of the key-string settings of a new keypad-only project.
void SetKeyStrStartValues();

// The moments at which groups of records get their start values.
enum class ResetMoment {
    FormCreated,
    ProjectClosed,
    NewProject,
    ProjectRead, // before a project file fills them
    CommonAreaDecoded, // before an uploaded common area fills them
    ModelConfirmed,
};
void ResetProjectRecords(ResetMoment moment);

// Appends a new condition to the project's list and makes it CurSysPgJump;
// nullptr (and nothing changes) when the list already holds kMaxSysPgJumps.
TPgJmpRec* AddSysPgJump();

// Device conditions in use by the project and by the active page (nullptr
// when none is active); every object of the page counts as one.
int CountConditionEntries(const THmPageData* activePage);
inline bool ConditionEntriesFull(int count) { return count > kConditionEntryLimit; }

// Removes every page-change condition: the project's, the active page's and
// the records of that kind in every page's stored stream. A page whose stream
// is damaged is left as it is; the result is the number of such pages.
int StripPgJumps(THmPageData* activePage);

// The key slots of the Up and Down keys, which the project may define as
// function keys while its up/down option is on.
inline constexpr int kUpKeySlot = 10;
inline constexpr int kDownKeySlot = 11;

// Turning the up/down option on: no page is hidden any more, in every page's
// stored stream and on the active page. The result is the number of pages
// whose stream is damaged (a record too short for the flag included); those
// are left as they are.
int ClearPageHideFlags(THmPageData* activePage);

// Turning the option off: every use of the Up and Down keys goes. Their
// project and active-page key records are reset, the active page's buttons
// and numeric inputs bound to them are unbound, and in every stored stream
// their key records are dropped and the bindings of button and numeric input
// records set to none. Damaged streams are left whole and counted.
int StripUpDownKeys(THmPageData* activePage);

} // namespace prj
