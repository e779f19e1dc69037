/*
 * Shows the Windows shell's own folder, open and save dialogs through COM. Each entry point takes
 * a use of COM, creates the dialog, sets its options and start, then waits in show for the answer.
 * The ComUse must be declared before the dialog pointer: locals are destroyed in reverse order,
 * and the dialog has to be released before COM is given up. Cancelling and failing look the same
 * to the caller, an empty optional. Files come back with Qt's forward slashes, folders with the
 * system's separators.
 */
#include "WindowsDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <shobjidl.h>
#include <vector>
#include <windows.h>

namespace
{

// COM objects count their references, so the smart pointer gives its own back instead of deleting
// the object.
struct Release {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class T> using Com = std::unique_ptr<T, Release>;

// COM for the dialogs, on the window's thread; Qt has most often set it up already, and then
// this only counts one more use of it.
class ComUse
{
public:
    // COM that is already set up in the same mode also reports success, and that use must be
    // balanced too. If the thread is in another mode the call fails, and CoUninitialize must then
    // not be called.
    ComUse()
        : owned_(
              SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    {
    }
    ~ComUse()
    {
        if (owned_)
            CoUninitialize();
    }
    // A copy would give up the same use of COM twice.
    ComUse(const ComUse&) = delete;
    ComUse& operator=(const ComUse&) = delete;

private:
    bool owned_;
};

std::wstring wide(const QString& text)
{
    return text.toStdWString();
}

// « Modèles Quimbel (*.quimbel);;Tous les fichiers (*) » as the dialog's names and patterns,
// « *.quimbel » and « *.* »; the texts live as long as the specs point at them.
class Filters
{
public:
    explicit Filters(const QString& filter)
    {
        static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
        for (const QString& part : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match = patterns.match(part);
            // Qt separates patterns with spaces, Windows with semicolons: « Images (*.png *.jpg) »
            // gives « *.png;*.jpg ». A part without parentheses accepts every file.
            QStringList globs = match.hasMatch() ? match.captured(1).split(u' ', Qt::SkipEmptyParts)
                                                 : QStringList{QStringLiteral("*")};
            for (QString& glob : globs)
                if (glob == QStringLiteral("*"))
                    glob = QStringLiteral("*.*");
            texts_.push_back(wide(part.trimmed()));
            texts_.push_back(wide(globs.join(u';')));
        }
        // Done only once texts_ is complete: a growing vector moves its strings, which would leave
        // earlier pointers dangling. Names sit at even places, their patterns right after.
        for (std::size_t i = 0; i + 1 < texts_.size(); i += 2)
            specs_.push_back({texts_[i].c_str(), texts_[i + 1].c_str()});
        // The first plain extension of the whole filter, « quimbel » without its dot, is what the
        // dialog adds to a name typed without one. « *.* » does not match, so such a filter alone
        // sets no default.
        static const QRegularExpression suffix(QStringLiteral("\\*\\.(\\w+)"));
        const QRegularExpressionMatch first = suffix.match(filter);
        if (first.hasMatch())
            suffix_ = wide(first.captured(1));
    }

    void applyTo(IFileDialog& dialog) const
    {
        if (!specs_.empty())
            dialog.SetFileTypes(UINT(specs_.size()), specs_.data());
        if (!suffix_.empty())
            dialog.SetDefaultExtension(suffix_.c_str());
    }

private:
    std::vector<std::wstring> texts_;
    std::vector<COMDLG_FILTERSPEC> specs_;
    std::wstring suffix_;
};

template <class T> Com<T> make(REFCLSID kind)
{
    T* dialog = nullptr;
    if (FAILED(CoCreateInstance(kind, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
        return nullptr;
    return Com<T>(dialog);
}

void addOptions(IFileDialog& dialog, FILEOPENDIALOGOPTIONS more)
{
    FILEOPENDIALOGOPTIONS options = 0;
    // SetOptions replaces the whole set, so the dialog's defaults are read first and kept.
    // FOS_FORCEFILESYSTEM limits the choice to items with a file system path, which show needs.
    dialog.GetOptions(&options);
    dialog.SetOptions(options | more | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
}

void openIn(IFileDialog& dialog, const QString& folder)
{
    // With no usable folder the dialog chooses for itself where to open.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    IShellItem* item = nullptr;
    if (SUCCEEDED(SHCreateItemFromParsingName(wide(QDir::toNativeSeparators(folder)).c_str(),
                                              nullptr, IID_PPV_ARGS(&item)))) {
        dialog.SetFolder(item);
        item->Release();
    }
}

// Shows the dialog over `parent`'s window until it is answered: the chosen path with the
// system's separators, or nothing.
std::optional<QString> show(IFileDialog& dialog, QWidget* parent)
{
    // The owner window is blocked while the dialog is up; without a parent the dialog has no
    // owner.
    const HWND owner = parent ? HWND(parent->window()->winId()) : nullptr;
    if (FAILED(dialog.Show(owner)))
        return std::nullopt; // cancelled, or the dialog could not be shown
    IShellItem* item = nullptr;
    if (FAILED(dialog.GetResult(&item)))
        return std::nullopt;
    // Held from here on, so that the early return below releases it too.
    const Com<IShellItem> result(item);
    PWSTR path = nullptr;
    if (FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::nullopt;
    const QString chosen = QString::fromWCharArray(path);
    // The shell allocates this text and leaves it to the caller to free, here after QString has
    // copied it.
    CoTaskMemFree(path);
    return chosen;
}

} // namespace

namespace WindowsDialogs
{

std::optional<QString> chooseFolder(QWidget* parent, const QString& start)
{
    const ComUse com;
    const Com<IFileOpenDialog> dialog = make<IFileOpenDialog>(CLSID_FileOpenDialog);
    if (!dialog)
        return std::nullopt;
    // This option turns the open dialog into a folder chooser.
    addOptions(*dialog, FOS_PICKFOLDERS);
    openIn(*dialog, start);
    return show(*dialog, parent);
}

std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter)
{
    const ComUse com;
    const Com<IFileOpenDialog> dialog = make<IFileOpenDialog>(CLSID_FileOpenDialog);
    if (!dialog)
        return std::nullopt;
    addOptions(*dialog, FOS_FILEMUSTEXIST);
    dialog->SetTitle(wide(title).c_str());
    const Filters filters(filter);
    filters.applyTo(*dialog);
    const auto path = show(*dialog, parent);
    return path ? std::optional(QDir::fromNativeSeparators(*path)) : std::nullopt;
}

std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                const QString& suggested)
{
    const ComUse com;
    const Com<IFileSaveDialog> dialog = make<IFileSaveDialog>(CLSID_FileSaveDialog);
    if (!dialog)
        return std::nullopt;
    addOptions(*dialog, FOS_OVERWRITEPROMPT);
    dialog->SetTitle(wide(title).c_str());
    const Filters filters(filter);
    filters.applyTo(*dialog);
    const QFileInfo start(suggested);
    // A layout already saved comes with its full path and the dialog opens in its folder. A bare
    // name such as « Sans titre.quimbel » would give « . », the working directory, so the folder
    // is left to the dialog.
    if (start.isAbsolute())
        openIn(*dialog, start.path());
    dialog->SetFileName(wide(start.fileName()).c_str());
    const auto path = show(*dialog, parent);
    return path ? std::optional(QDir::fromNativeSeparators(*path)) : std::nullopt;
}

} // namespace WindowsDialogs
