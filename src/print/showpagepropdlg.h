#pragma once
// The object listing dialog: the rows of table ObjData for one page, for
// the project-wide records or for the boot screen, with a picture of the
// page; for the export, all rows of the project. Each view refills the
// table (TObjDataStore) and reopens the one query the three grids share.
#include "objects/result.h"
#include "print/objdatastore.h"

#include <QDialog>
#include <QImage>
#include <QSize>
#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QWidget;

namespace prn {

class TFrmSaveTo;

// The previews' zoom: a quarter of the page zoom on models whose model
// nibble is 2 or more, else half of it (truncated).
int PreviewZoom(int pageZoom, int mmiType);
// The boot-screen picture's size at the page zoom.
QSize BootPictureSize(int pageZoom, int mmiType);

class TShowPagePropDlg : public QDialog {
    Q_OBJECT
public:
    explicit TShowPagePropDlg(QWidget* owner = nullptr);
    ~TShowPagePropDlg() override;

    // Creates the dialog, runs it modally and frees it.
    static int Run(QWidget* owner);

    QWidget* Panel1;
    QTabWidget* PgCtrlDB;
    QWidget* TabSheetPage;
    QGroupBox* RG_SetDisp;
    QRadioButton* RG_SetDispPage; // item 0: page-level records and objects
    QRadioButton* RG_SetDispProject; // item 1: project-level records
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* ImgPage;
    QTableView* DBGridPage;
    QGroupBox* GB_PageSelect;
    QListWidget* LsbPageSelect;
    QWidget* TabSheetStartPage;
    QGroupBox* GroupBox2;
    QLabel* Label2;
    QLabel* ImgStartPage;
    QTableView* DBGridStartPage;
    QWidget* TabSheetAll;
    QTableView* DBGridAll;
    QWidget* Panel2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QPushButton* BtnSaveAs;
    QSqlQueryModel* ObjDataModel; // the query the grids show

    // The pictures as drawn last (null: size 0 x 0).
    QImage PagePicture;
    QImage StartPagePicture;

    void FormCreate();
    void FormShow();
    void RG_SetDispClick();
    void BtnSaveAsClick();
    void OKBtnClick();
    void CancelBtnClick();

    // Draws project page pageIndex into bmp at zoom (panel size x pixel
    // scale x zoom); a null picture for zoom 0 or no such page.
    void PaintPagePreview(QImage& bmp, int pageIndex, int zoom);

    // The view the shown tab and choice select.
    TObjDataView ShownView() const;
    // Refills the table for the shown view (not on the all-rows tab), opens
    // its query and labels the columns. False when the database failed (the
    // user has been told once; the grids show no rows).
    bool QueryObjData();
    bool FillObjData();
    // All rows of the project, with the progress window.
    bool FillAllObjData();
    // The rows FillAllObjData inserts.
    int CountObjData() const;
    void SetObjDataLabels();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Report(const ka::Result& result);
    void DrawBootPicture();

    std::unique_ptr<TObjDataStore> store_;
    bool storeFailed_ = false;
};

// The progress window of a fill of the whole project.
class TFrmSaveTo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSaveTo(QWidget* owner = nullptr);
    QProgressBar* ProgBar;
};

// The export dialog: text file or workbook, then the file name; writes the
// rows of the listing dialog's query (owner; null: nothing to write).
class TSaveAsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSaveAsDlg(TShowPagePropDlg* owner);

    QGroupBox* RG_SaveAs;
    QRadioButton* RG_SaveAsText; // item 0, chosen at start
    QRadioButton* RG_SaveAsExcel; // item 1
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TShowPagePropDlg* listing_;
};

} // namespace prn
