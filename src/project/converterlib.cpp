#include "converterlib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace prj {

namespace {

template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& fn, QString& missing)
{
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn && missing.isEmpty())
        missing = QString::fromLatin1(name);
    return fn != nullptr;
}

} // namespace

bool ConverterTable::Complete() const
{
    return DatatoObjInfo && DataToKaObj && DataToPgJmp && DataToPgFunKey && DataToPgSys && DataToPgHide
        && DataToPLCValSet && DataToMacPowerOn && DataToParaDataSet;
}

QString ProgramLibFolder()
{
    // Not the data folder (NORVIK_APP_PATH may move that): code is only
    // loaded from where the program itself lies.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

QString ConverterLibPath() { return ProgramLibFolder() + u'/' + QLatin1String(kConverterLibFileName); }

ConverterLib::~ConverterLib() { Unload(); }

ka::Result ConverterLib::Load() { return Load(ConverterLibPath()); }

ka::Result ConverterLib::Load(const QString& path)
{
    Unload();
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return ka::Result::Failed(
            QStringLiteral("The converter library \"%1\" is not given by an absolute path.").arg(path));
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return ka::Result::Failed(QStringLiteral("The converter library \"%1\" was not found.").arg(path));
    const QString folder = ProgramLibFolder();
    if (QFileInfo(canonical).canonicalPath() != folder)
        return ka::Result::Failed(
            QStringLiteral("The converter library \"%1\" lies outside the program's folder \"%2\"; it is not loaded.")
                .arg(path, folder));

    const QByteArray file = QFile::encodeName(canonical);
    dlerror();
    handle_ = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        return ka::Result::Failed(QStringLiteral("The converter library \"%1\" cannot be loaded: %2")
                                      .arg(canonical, QString::fromLocal8Bit(why ? why : "unknown error")));
    }

    QString missing;
    Resolve(handle_, "_DatatoObjInfo", table_.DatatoObjInfo, missing);
    Resolve(handle_, "_DataToKaObj", table_.DataToKaObj, missing);
    Resolve(handle_, "_DataToPgJmp", table_.DataToPgJmp, missing);
    Resolve(handle_, "_DataToPgFunKey", table_.DataToPgFunKey, missing);
    Resolve(handle_, "_DataToPgSys", table_.DataToPgSys, missing);
    Resolve(handle_, "_DataToPgHide", table_.DataToPgHide, missing);
    Resolve(handle_, "_DataToPLCValSet", table_.DataToPLCValSet, missing);
    Resolve(handle_, "_DataToMacPowerOn", table_.DataToMacPowerOn, missing);
    Resolve(handle_, "_DataToParaDataSet", table_.DataToParaDataSet, missing);
    if (!missing.isEmpty()) {
        Unload();
        return ka::Result::Failed(
            QStringLiteral("The converter library \"%1\" has no converter \"%2\".").arg(canonical, missing));
    }
    return {};
}

void ConverterLib::Unload()
{
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
    table_ = {};
}

namespace {
ConverterLib& ProgramLib()
{
    // Loading and resolving costs more than reading a page of records.
    static ConverterLib lib;
    return lib;
}
} // namespace

ka::Result LoadProgramConverters()
{
    if (ProgramLib().IsLoaded())
        return {};
    return ProgramLib().Load();
}

const ConverterTable& ProgramConverters() { return ProgramLib().Converters(); }

} // namespace prj
