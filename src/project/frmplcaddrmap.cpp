/*
 * Runs the dialog that swaps the project's controller for another one. The caller sets
 * SourceMachineId and TargetMachineId before showing it, since FormShow loads both into Map and
 * builds the grid from there. Picking a machine runs CB_PLCTypeChange, which checks the choice
 * before it moves Map and TargetMachineId on; picking a device in a row goes through
 * ChoiceDelegate to SetRowChoice. The project stays untouched until BtnOKClick hands Map to
 * change_ and then updates Gorm() and KaType().
 */
#include "frmplcaddrmap.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 18;

// The drop-down list of a row's candidates in column 1; a choice is taken at
// once.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    explicit ChoiceDelegate(TFrmPLCAddrMap& form) : QStyledItemDelegate(&form), form_(form) {}

    // The entries keep the order of RowItems, so an index in this box is the same number that
    // DeviceMap holds and SetRowChoice takes.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems(form_.Map.RowItems(index.row()));
        // The activated signal comes from a user's pick, not from setCurrentIndex. The choice must
        // be committed before the editor closes, or it would be lost. The const_cast is there
        // because createEditor is const while the two signals are not.
        connect(box, &QComboBox::activated, this, [this, box] {
            auto* self = const_cast<ChoiceDelegate*>(this);
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        const QSignalBlocker block(box);
        // The row's stored index is shown; with -1 the box shows no entry.
        box->setCurrentIndex(form_.Map.DeviceMap[std::size_t(index.row())]);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The model argument is passed over on purpose: the form changes Map first and then the
        // cell's text, so the two stay in step.
        form_.SetRowChoice(index.row(), static_cast<QComboBox*>(editor)->currentIndex());
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The editor reaches 4 pixels below its cell, as a row of 18 pixels is tight for a combo
        // box.
        editor->setGeometry(option.rect.adjusted(0, 0, 0, 4));
    }

private:
    TFrmPLCAddrMap& form_;
};

// Maker and machine of a machine-list entry, as the list shows them; the
// grid's headers put the machine on a line of its own, so neither is cut.
QString EntryText(const TKaTypeData& k, int entry, QChar between = u' ')
{
    // Entries are numbered through all makers, and each maker owns one run of them. With a base of
    // 5 and a count of 3, entries 5, 6 and 7 belong to that maker. An entry in no run, such as -1
    // for no selection, gives an empty text.
    for (int f = 0; f < k.FactoryNames.size(); ++f) {
        const int base = k.FactoryBase(f);
        if (f < int(k.MachineCounts.size()) && entry >= base && entry < base + k.MachineCounts[std::size_t(f)])
            return k.FactoryNames[f] + between + k.MachineNames[entry];
    }
    return {};
}

} // namespace

// The dialog keeps a reference to change, so that object must outlive it.
TFrmPLCAddrMap::TFrmPLCAddrMap(TControllerChange& change, QWidget* owner) : QDialog(owner), change_(change)
{
    setObjectName(QStringLiteral("FrmPLCAddrMap"));
    setWindowTitle(QStringLiteral("Change controller type"));

    GB_Transfer = ui::Named(new QGroupBox(QStringLiteral("New controller"), this), "GB_Transfer", "TGroupBox");
    Lab_TrgOrv = ui::Named(new QLabel(QStringLiteral("Controller"), GB_Transfer), "Lab_TrgOrv", "TLabel");
    CB_PLCType = ui::Named(new QComboBox(GB_Transfer), "CB_PLCType");
    auto* target = new QHBoxLayout(GB_Transfer);
    target->addWidget(Lab_TrgOrv);
    target->addWidget(CB_PLCType, 1);

    GroupBox1 = ui::Named(new QGroupBox(this), "GroupBox1", "TGroupBox");
    StrGridPLCMap = ui::Named(new QTableWidget(0, 2, GroupBox1), "StrGridPLCMap");
    StrGridPLCMap->verticalHeader()->hide();
    StrGridPLCMap->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The minimum is lowered together with the default, since a style's larger minimum could
    // otherwise keep the rows taller.
    StrGridPLCMap->verticalHeader()->setMinimumSectionSize(kRowHeight);
    StrGridPLCMap->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StrGridPLCMap->horizontalHeader()->setDefaultSectionSize(133);
    StrGridPLCMap->horizontalHeader()->setStretchLastSection(true);
    StrGridPLCMap->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StrGridPLCMap->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGridPLCMap->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens a row's editor as soon as its cell becomes current, also when the user
    // moves there by keyboard.
    StrGridPLCMap->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::DoubleClicked);
    // The table does not take ownership of a delegate; this one is freed with the form, which its
    // constructor makes its parent.
    StrGridPLCMap->setItemDelegateForColumn(1, new ChoiceDelegate(*this));
    auto* grid = new QVBoxLayout(GroupBox1);
    grid->addWidget(StrGridPLCMap);

    BtnOK = ui::Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK", "TButton");
    BtnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addStretch();

    auto* top = new QVBoxLayout(this);
    top->addWidget(GB_Transfer);
    top->addWidget(GroupBox1, 1);
    top->addLayout(buttons);
    resize(380, 514);
    // The columns split the grid once its layout has given it its size.
    StrGridPLCMap->viewport()->installEventFilter(this);

    // Connected to activated rather than currentIndexChanged, so SelectTarget can move the box
    // without starting another target change.
    connect(CB_PLCType, &QComboBox::activated, this, &TFrmPLCAddrMap::CB_PLCTypeChange);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmPLCAddrMap::BtnOKClick);
}

void TFrmPLCAddrMap::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TFrmPLCAddrMap::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is watched rather than the dialog because its width is what the columns share.
    // The event still goes on to the base class, so the table gets its resize too.
    if (watched == StrGridPLCMap->viewport() && event->type() == QEvent::Resize)
        FormResize();
    return QDialog::eventFilter(watched, event);
}

// The bounds check lets callers pass currentIndex() straight in, which is -1 when nothing is
// selected.
int TFrmPLCAddrMap::EntryMachineId(int entry) const
{
    const TKaTypeData& k = KaType();
    return entry >= 0 && entry < int(k.MachineIds.size()) ? k.MachineIds[std::size_t(entry)] : -1;
}

// Moves the box without changing Map or TargetMachineId, which is why a refused choice can be
// undone with it. OK is enabled only when the machine is in the list.
void TFrmPLCAddrMap::SelectTarget(int machineId)
{
    const QSignalBlocker block(CB_PLCType);
    CB_PLCType->setCurrentIndex(KaType().MachineIndexOfId(machineId));
    BtnOK->setEnabled(CB_PLCType->currentIndex() >= 0);
}

void TFrmPLCAddrMap::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    // Both flags are cleared on showing, so an answer from an earlier run cannot count for this
    // one.
    OkPressed = false;
    PruneConfirmed = false;
    const TKaTypeData& k = KaType();
    {
        const QSignalBlocker block(CB_PLCType);
        CB_PLCType->clear();
        // Names are added in machine-list order, which makes a box index the entry number that
        // EntryMachineId and EntryText expect.
        for (int entry = 0; entry < k.MachineNames.size(); ++entry)
            CB_PLCType->addItem(EntryText(k, entry));
    }
    if (ka::Result r = Map.SetSource(SourceMachineId); !r)
        ui::ShowError(r.Error, this);
    // An unlisted machine selects nothing: the grid then has no candidates
    // and OK waits for a choice.
    SelectTarget(TargetMachineId);
    if (CB_PLCType->currentIndex() >= 0) {
        if (ka::Result r = Map.SetTarget(TargetMachineId); !r)
            ui::ShowError(r.Error, this);
    }
    FillMapGrid();
}

// Rebuilds the rows from Map, so it has to follow a change of source or target. setItem deletes
// the item it replaces, so refilling leaks nothing.
void TFrmPLCAddrMap::FillMapGrid()
{
    const TKaTypeData& k = KaType();
    StrGridPLCMap->setHorizontalHeaderLabels(
        {EntryText(k, k.MachineIndexOfId(SourceMachineId), u'\n'), EntryText(k, CB_PLCType->currentIndex(), u'\n')});
    StrGridPLCMap->setRowCount(Map.RowCount());
    for (int row = 0; row < Map.RowCount(); ++row) {
        auto* label = new QTableWidgetItem(Map.RowLabels[row]);
        label->setFlags(Qt::ItemIsEnabled);
        StrGridPLCMap->setItem(row, 0, label);
        auto* choice = new QTableWidgetItem(Map.RowChoiceText(row));
        // A row without candidates cannot be edited, so no empty list opens there.
        choice->setFlags(Map.RowItems(row).isEmpty() ? Qt::ItemIsEnabled
                                                     : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        StrGridPLCMap->setItem(row, 1, choice);
    }
    FormResize();
}

void TFrmPLCAddrMap::SetRowChoice(int row, int choice)
{
    // When Map turns the choice down, the cell keeps its old text.
    if (Map.SetChoice(row, choice))
        if (QTableWidgetItem* item = StrGridPLCMap->item(row, 1))
            item->setText(Map.RowChoiceText(row));
}

// TargetMachineId holds the previous machine until the checks have passed, so every refusal can
// put the box back to it.
void TFrmPLCAddrMap::CB_PLCTypeChange()
{
    const int previous = TargetMachineId;
    const int id = EntryMachineId(CB_PLCType->currentIndex());
    // Picking the current target again returns before Map is touched, so the row choices already
    // made stay.
    if (id < 0 || id == previous) {
        SelectTarget(previous);
        return;
    }
    // The box goes back before the message appears. A msg of -1 means no message, for cases where
    // the user has just answered a question or gets another error text.
    const auto refuse = [&](int msg) {
        SelectTarget(previous);
        if (msg >= 0)
            ui::ShowMessage(msg, this);
    };
    if (mdl::IsKeyStringMachine(id))
        return refuse(kMsgKeyStringNoChange);
    if (mdl::IsUnchoosableTarget(id))
        return refuse(kMsgTargetNotChoosable);
    bool prune = false;
    // Only a word-only target is searched for unsupported items; for others the list is empty and
    // no question is asked.
    if (const QStringList items = mdl::IsWordOnlyMachine(id) ? change_.FindUnsupported(Map) : QStringList();
        !items.isEmpty()) {
        // Named before the user agrees; a long list is cut so the box fits the screen.
        constexpr int kShownItems = 15;
        // With 20 items the box names 15 and ends with "... (20)", the total rather than the
        // number left out.
        QStringList shown = items.mid(0, kShownItems);
        if (items.size() > kShownItems)
            shown << QStringLiteral("... (%1)").arg(items.size());
        const QString question = ui::MessageText(kMsgUnsupportedItems) + QStringLiteral("\n\n") + shown.join(u'\n') +
                                 QStringLiteral("\n\n") + ui::MessageText(kMsgRemoveUnsupported);
        if (!ui::ConfirmYesNo(question, this))
            return refuse(-1);
        prune = true;
    }
    if (ka::Result r = Map.SetTarget(id); !r) {
        refuse(-1);
        ui::ShowError(r.Error, this);
        return;
    }
    TargetMachineId = id;
    // Overwritten on each accepted change, so a Yes given for one word-only target does not carry
    // over to the next.
    PruneConfirmed = prune;
    // Needed when the dialog opened with an unlisted machine, which left OK disabled.
    BtnOK->setEnabled(true);
    FillMapGrid();
    StrGridPLCMap->setFocus();
}

void TFrmPLCAddrMap::BtnOKClick()
{
    const int id = EntryMachineId(CB_PLCType->currentIndex());
    // Map must have been built for the machine the box shows; otherwise the project would be
    // converted with another target's devices.
    if (id < 0 || id != Map.TargetMachineId)
        return;
    OkPressed = true;
    TargetMachineId = id;
    QStringList lines;
    // Unsupported items are removed before the conversion, so ConvertProject does not meet them.
    // Both steps add their lines to one report.
    if (PruneConfirmed && mdl::IsWordOnlyMachine(id))
        lines += change_.RemoveUnsupported(Map);
    lines += change_.ConvertProject(Map);
    // The project takes the target's table and link settings only now.
    TKaTypeData& k = KaType();
    Gorm().PlcType = std::int16_t(id);
    k.ReadDeviceFile(id);
    k.SelectMachine(id);
    // The report comes after the switch is complete, so it informs and cannot cancel; with no
    // lines the dialog just closes.
    if (!lines.isEmpty()) {
        ui::ShowMessage(kMsgMappingInexact, this);
        change_.ShowReport(lines);
    }
    done(ui::mrOk);
}

// Column 0 gets half the viewport but at least 20 pixels: a width of 351 gives it 175 and leaves
// 176 for column 1.
void TFrmPLCAddrMap::FormResize()
{
    // Column 1 takes what column 0 leaves (the header stretches it).
    StrGridPLCMap->setColumnWidth(0, std::max(20, StrGridPLCMap->viewport()->width() / 2));
}
