#pragma once

#include "Fakes.h"
#include "editor/FileRow.h"
#include "editor/FolderList.h"
#include "editor/FolderWidget.h"
#include "editor/NameDialog.h"
#include "widgets/ExpansionTile.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/MaterialButton.h"
#include "window/MessageBar.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

// The real window with stand-ins for the two platform services, and the few look-ups that
// tests need to act as a user would: find a button by its accessible name, click it.
struct AppFixture {
    FakeChooser chooser;
    FakeOpener opener;
    FakeFileDialogs files;
    std::unique_ptr<QuimbelApp> app;

    AppFixture() : app(std::make_unique<QuimbelApp>(Platform{chooser, opener, files}))
    {
        app->resize(900, 700);
        app->show();
        app->activateWindow();
        if (!QTest::qWaitForWindowExposed(app.get()))
            qFatal("the window was not exposed");
    }

    QuimbelHomePage* page() const { return app->homePage(); }
    MessageBar* messages() const { return page()->messageBar(); }

    // The name a screen reader announces for `w`.
    static QString accessibleName(QWidget* w)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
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

    void chooseDirectory(const QString& path)
    {
        chooser.answers.push_back(path);
        click(QStringLiteral("Sélectionner un Répertoire Racine"));
    }

    FolderWidget* root(int i) const { return page()->folderList()->items().at(size_t(i)); }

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

    static void open(FolderWidget* item)
    {
        QVERIFY(item);
        if (!item->isExpanded())
            QTest::mouseClick(item->tile()->header(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(item->isExpanded());
    }
};

// A one-line outline of what the items show, for comparison with the tree:
// name, "+" when open, then nested items in () and file rows in {}.
inline QString outline(const FolderWidget* item)
{
    QString s = item->name();
    if (!item->isExpanded())
        return s;
    s += QLatin1String("+(");
    QStringList parts;
    for (const FolderWidget* child : item->subfolderList()->items())
        parts << outline(child);
    s += parts.join(QLatin1Char(',')) + QLatin1String("){");
    QStringList files;
    for (const FileRow* row : item->fileRows())
        files << row->text();
    return s + files.join(QLatin1Char(',')) + QLatin1Char('}');
}

inline QString outline(const FolderList* list)
{
    QStringList parts;
    for (const FolderWidget* item : list->items())
        parts << outline(item);
    return parts.join(QLatin1String(" | "));
}
