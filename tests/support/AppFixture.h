#pragma once

#include "Fakes.h"
#include "ModelChecks.h"
#include "document/LayoutDocument.h"
#include "editor/FileRow.h"
#include "editor/FolderEditor.h"
#include "editor/FolderList.h"
#include "editor/FolderTree.h"
#include "editor/FolderWidget.h"
#include "editor/NameDialog.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/MaterialButton.h"
#include "widgets/TileHeader.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"
#include "window/base/MessageBar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

// The real window with stand-ins for the two platform services, and the few look-ups that
// tests need to act as a user would: find a button by its accessible name, click it.
struct AppFixture {
    FakeChooser chooser;
    FakeOpener opener;
    FakeFileDialogs files;
    std::unique_ptr<QuimbelApp> app;
    ModelChecks modelChecks;

    AppFixture()
        : app(std::make_unique<QuimbelApp>(Platform{chooser, opener, files})),
          modelChecks(app.get())
    {
        app->resize(900, 700);
        app->show();
        app->activateWindow();
        if (!QTest::qWaitForWindowExposed(app.get()))
            qFatal("the window was not exposed");
    }

    QuimbelHomePage* page() const { return app->homePage(); }
    MessageBar* messages() const { return page()->messageBar(); }
    LayoutDocument& document() const { return page()->document(); }

    void undo() { click(QStringLiteral("Annuler la dernière action")); }

    // The name a screen reader announces for `w`.
    static QString accessibleName(QWidget* w)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    }

    // What a screen reader tells of a tree item `level` deep after `description`, if any.
    static QString atLevel(const QString& description, int level)
    {
        const QString where = QStringLiteral("niveau %1").arg(level);
        return description.isEmpty() ? where : description + QStringLiteral(", ") + where;
    }

    // The index-th visible button under `scope` whose accessible name is `name`.
    static QAbstractButton* button(const QWidget* scope, const QString& name, int index = 0)
    {
        for (QAbstractButton* b : scope->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(scope->window()) && accessibleName(b) == name && index-- == 0)
                return b;
        return nullptr;
    }

    // Types text as key presses, accents and all (QTest::keyClicks takes ASCII only).
    static void type(QWidget* w, const QString& text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    static void click(QAbstractButton* b)
    {
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

    void click(const QString& name) { click(button(app.get(), name)); }

    // « Vérifier » pressed and the check's end awaited; its marks and summary are then shown.
    void check()
    {
        click(QStringLiteral("Vérifier"));
        QTRY_VERIFY_WITH_TIMEOUT(!page()->isBusy(), 20000);
    }

    void chooseDirectory(const QString& path)
    {
        chooser.answers.push_back(path);
        click(QStringLiteral("Sélectionner un Répertoire Racine"));
    }

    // The item of the i-th root, scrolled into view.
    FolderWidget* root(int i) const
    {
        return page()->folderList()->reveal(*page()->folders().at(size_t(i)));
    }

    NameDialog* dialog() const { return app->findChild<NameDialog*>(); }

    // Types `text` into the open name dialog and presses its confirm button.
    void confirmDialog(const QString& text)
    {
        NameDialog* d = dialog();
        QVERIFY(d && d->isVisible());
        QLineEdit* edit = d->field()->lineEdit();
        edit->clear();
        type(edit, text);
        click(d->confirmButton());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The list that shows an item.
    static FolderList* listOf(const QWidget* item)
    {
        for (QWidget* w = item ? item->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto* list = qobject_cast<FolderList*>(w))
                return list;
        return nullptr;
    }

    // The item of an open folder's index-th subfolder, or of its index-th file, scrolled into
    // view; nullptr when the folder is closed or has no such item.
    static FolderWidget* subfolder(const FolderWidget* item, std::size_t index)
    {
        const FolderStructure& folder = item->structure();
        if (!item->isExpanded() || index >= folder.subfolders.size())
            return nullptr;
        return listOf(item)->reveal(*folder.subfolders[index]);
    }
    static FileRow* file(const FolderWidget* item, std::size_t index)
    {
        if (!item->isExpanded() || index >= item->structure().files.size())
            return nullptr;
        return listOf(item)->reveal(item->structure(), index);
    }

    static void open(FolderWidget* item)
    {
        QVERIFY(item);
        if (!item->isExpanded())
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(item->isExpanded());
        QVERIFY(listOf(item)->isOpen(item->structure()));
    }
};

// A one-line outline of what the list shows, read from its rows top to bottom: name, "+" when
// open, then the folders shown inside in () and the file rows in {}; roots apart with " | ".
inline QString outline(const FolderList* list)
{
    struct Open {
        const FolderStructure* folder;
        QString text;
        QStringList folders;
        QStringList files;
    };
    const TreeRows& rows = list->rows();
    QStringList roots;
    std::vector<Open> stack;
    for (int i = 0; i < rows.size(); ++i) {
        const TreeRow& row = rows[i];
        if (int(stack.size()) != row.depth + (row.kind == TreeRow::Kind::Folder ? 0 : 1) ||
            (row.kind != TreeRow::Kind::Folder && stack.back().folder != row.folder))
            return QStringLiteral("<row %1 out of place>").arg(i);
        switch (row.kind) {
        case TreeRow::Kind::Folder:
            stack.push_back({row.folder, QString::fromStdString(row.folder->name), {}, {}});
            break;
        case TreeRow::Kind::File:
            if (row.file >= row.folder->files.size())
                return QStringLiteral("<row %1 past its folder's files>").arg(i);
            stack.back().files << QString::fromStdString(row.folder->files[row.file]);
            break;
        case TreeRow::Kind::Foot: {
            Open done = std::move(stack.back());
            stack.pop_back();
            if (list->isOpen(*done.folder))
                done.text += QLatin1String("+(") + done.folders.join(QLatin1Char(',')) +
                             QLatin1String("){") + done.files.join(QLatin1Char(',')) +
                             QLatin1Char('}');
            else if (!done.folders.isEmpty() || !done.files.isEmpty())
                return QStringLiteral("<closed folder %1 shows its insides>").arg(done.text);
            (stack.empty() ? roots : stack.back().folders) << done.text;
            break;
        }
        }
    }
    if (!stack.empty())
        return QStringLiteral("<folder %1 without its foot>").arg(stack.back().text);
    return roots.join(QLatin1String(" | "));
}

// The row band of `row`: from its top to the next row's.
inline std::pair<int, int> rowBand(const TreeRows& rows, int row)
{
    const int top = rows[row].y;
    return {top, row + 1 < rows.size() ? rows[row + 1].y : rows.height()};
}

// The item widgets the list shows (folder headers and file rows), visible, once it has done
// what it left for the event loop.
inline std::vector<QWidget*> shownItems(const FolderList* list)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QWidget*> shown;
    for (QWidget* w : list->findChildren<QWidget*>())
        if ((qobject_cast<FolderWidget*>(w) || qobject_cast<FileRow*>(w)) && w->isVisible())
            shown.push_back(w);
    return shown;
}

// Whether the list shows one widget per item row on screen and no other: each shown widget
// stands for a row of its own, placed in that row's band, and every item row wholly inside the
// viewport has its widget. A failure says which, as a warning.
inline bool showsOneWidgetPerRowOnScreen(const FolderList* list)
{
    const TreeRows& rows = list->rows();
    const int top = list->verticalScrollBar()->value();
    const int bottom = top + list->viewport()->height();
    std::set<int> held;
    for (QWidget* w : shownItems(list)) {
        const int row = list->rowOf(w);
        if (row < 0 || row >= rows.size() || !held.insert(row).second) {
            qWarning("a shown %s stands for no row of its own (%d)", w->metaObject()->className(),
                     row);
            return false;
        }
        const auto [from, to] = rowBand(rows, row);
        const int y = w->mapTo(list->viewport(), QPoint()).y() + top;
        if (y < from || y >= to) {
            qWarning("row %d (%d to %d) has its widget at %d", row, from, to, y);
            return false;
        }
    }
    for (int row = 0; row < rows.size(); ++row) {
        const auto [from, to] = rowBand(rows, row);
        if (rows[row].isItem() && from >= top && to <= bottom && !held.count(row)) {
            qWarning("row %d, on screen, has no widget", row);
            return false;
        }
    }
    return true;
}

// Whether the shown item widgets stand top to bottom in the order of their rows.
inline bool laidOutTopToBottom(const FolderList* list)
{
    std::vector<std::pair<int, int>> placed; // row, y
    for (QWidget* w : shownItems(list))
        placed.emplace_back(list->rowOf(w), w->mapTo(list->viewport(), QPoint()).y());
    std::sort(placed.begin(), placed.end());
    for (std::size_t i = 1; i < placed.size(); ++i)
        if (placed[i].second <= placed[i - 1].second)
            return false;
    return !placed.empty();
}
