#include "../support/AppFixture.h"

#include <QLayout>
#include <QPointer>

// Folder items: nesting, deletion by identity, and a redisplay that keeps every widget whose
// folder is still there, with its open or closed state.
class TestFolderWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    FolderStructure& rootFolder(int i) { return *f->page()->folders().at(size_t(i)); }

    // Three roots; the first, "A", open, holding B (open, with x.txt) and C, and y.txt.
    void buildSample()
    {
        for (int i = 0; i < 3; ++i)
            f->click(QStringLiteral("Ajouter un Dossier Racine"));
        FolderWidget* a = f->root(0);
        a->structure().name = "A";
        a->structure().addSubfolder("B").addFile("x.txt");
        a->structure().addSubfolder("C");
        a->structure().addFile("y.txt");
        f->page()->redisplay();
        AppFixture::open(a);
        AppFixture::open(a->subfolderList()->items().at(0));
    }

    static bool laidOutTopToBottom(const FolderList* list)
    {
        list->layout()->activate();
        int y = -1;
        for (const FolderWidget* item : list->items()) {
            if (item->y() <= y)
                return false;
            y = item->y();
        }
        return true;
    }

private slots:
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    void redisplayFollowsEveryEdit_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("rootWidgetsKept");

        QTest::newRow("add root")
            << 0 << "A+(B+(){x.txt},C){y.txt} | Nouveau Dossier | Nouveau Dossier | Nouveau Dossier"
            << true;
        QTest::newRow("delete middle root")
            << 1 << "A+(B+(){x.txt},C){y.txt} | Nouveau Dossier" << false;
        QTest::newRow("add nested folder")
            << 2 << "A+(B+(D){x.txt},C){y.txt} | Nouveau Dossier | Nouveau Dossier" << true;
        QTest::newRow("rename nested folder")
            << 3 << "A+(B+(){x.txt},Z){y.txt} | Nouveau Dossier | Nouveau Dossier" << true;
        QTest::newRow("delete nested folder with contents")
            << 4 << "A+(C){y.txt} | Nouveau Dossier | Nouveau Dossier" << true;
        QTest::newRow("add file after nested items")
            << 5 << "A+(B+(){x.txt},C){y.txt,z.txt} | Nouveau Dossier | Nouveau Dossier" << true;
        QTest::newRow("delete file")
            << 6 << "A+(B+(){},C){y.txt} | Nouveau Dossier | Nouveau Dossier" << true;
    }

    void redisplayFollowsEveryEdit()
    {
        QFETCH(int, edit);
        QFETCH(QString, expected);
        QFETCH(bool, rootWidgetsKept);
        buildSample();
        FolderWidget* a = f->root(0);
        QPointer<FolderWidget> c = a->subfolderList()->items().at(1);
        const QList<QPointer<FolderWidget>> rootsBefore{f->root(0), f->root(1), f->root(2)};

        FolderStructure& b = *rootFolder(0).subfolders.at(0);
        FolderWidget* bItem = a->subfolderList()->items().at(0);
        switch (edit) {
        case 0:
            f->click(QStringLiteral("Ajouter un Dossier Racine"));
            break;
        case 1:
            AppFixture::click(AppFixture::button(f->root(1), QStringLiteral("Supprimer")));
            break;
        case 2:
            b.addSubfolder("D");
            f->page()->redisplay();
            break;
        case 3:
            c->structure().name = "Z";
            f->page()->redisplay();
            break;
        case 4:
            AppFixture::click(
                AppFixture::button(bItem->tile()->header(), QStringLiteral("Supprimer")));
            break;
        case 5:
            rootFolder(0).addFile("z.txt");
            f->page()->redisplay();
            break;
        case 6:
            AppFixture::click(
                AppFixture::button(bItem->fileRows().at(0), QStringLiteral("Supprimer")));
            break;
        }

        QCOMPARE(outline(f->page()->folderList()), expected);
        QVERIFY(laidOutTopToBottom(f->page()->folderList()));
        QCOMPARE(f->root(0), rootsBefore[0].data());
        if (rootWidgetsKept)
            QCOMPARE(f->root(2), rootsBefore[2].data());
        else
            QCOMPARE(f->root(1), rootsBefore[2].data());
        QCOMPARE(a->subfolderList()->items().back(), c.data());
    }

    void deletingRemovesThatFolderNotItsNamesake()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        FolderStructure& root = rootFolder(0);
        FolderStructure* first = &root.addSubfolder("Même");
        FolderStructure* second = &root.addSubfolder("Même");
        second->addFile("garde.txt");
        f->page()->redisplay();
        AppFixture::open(f->root(0));

        FolderWidget* firstItem = f->root(0)->subfolderList()->items().at(0);
        QCOMPARE(&firstItem->structure(), first);
        AppFixture::click(
            AppFixture::button(firstItem->tile()->header(), QStringLiteral("Supprimer")));

        QCOMPARE(root.subfolders.size(), size_t(1));
        QCOMPARE(root.subfolders[0].get(), second);
        QCOMPARE(root.subfolders[0]->files, std::vector<std::string>{"garde.txt"});
    }

    void deletingAFileRowRemovesTheFirstEqualName()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        rootFolder(0).files = {"a.txt", "b.txt", "a.txt"};
        f->page()->redisplay();
        AppFixture::open(f->root(0));

        AppFixture::click(
            AppFixture::button(f->root(0)->fileRows().at(2), QStringLiteral("Supprimer")));

        QCOMPARE(rootFolder(0).files, (std::vector<std::string>{"b.txt", "a.txt"}));
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("Nouveau Dossier+(){b.txt,a.txt}"));
    }

    void closingForgetsWhatWasOpenInside()
    {
        buildSample();
        FolderWidget* a = f->root(0);
        QVERIFY(a->subfolderList()->items().at(0)->isExpanded());

        QTest::mouseClick(a->tile()->header(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!a->isExpanded());
        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A | Nouveau Dossier | Nouveau Dossier"));
        AppFixture::open(a);

        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A+(B,C){y.txt} | Nouveau Dossier | Nouveau Dossier"));
    }

    void openingFromCodeShowsTheSameAsAClick()
    {
        buildSample();
        FolderWidget* a = f->root(0);
        QTest::mouseClick(a->tile()->header(), Qt::LeftButton, {}, QPoint(20, 20));
        a->setExpanded(true);
        a->subfolderList()->items().at(0)->setExpanded(true);
        a->setExpanded(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(outline(f->page()->folderList()),
                 QStringLiteral("A+(B+(){x.txt},C){y.txt} | Nouveau Dossier | Nouveau Dossier"));
        QCOMPARE(a->findChildren<FolderWidget*>().size(), 2);
        QCOMPARE(a->findChildren<FileRow*>().size(), 2);
    }

    void anEmptyFolderOpensAndShowsNothing()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        AppFixture::open(f->root(0));
        QCOMPARE(outline(f->page()->folderList()), QStringLiteral("Nouveau Dossier+(){}"));
    }

    void headerButtonsComeInOrderInFortyPixelSlots()
    {
        f->click(QStringLiteral("Ajouter un Dossier Racine"));
        const QStringList expected{QStringLiteral("Ajouter Sous-dossier"),
                                   QStringLiteral("Ajouter Fichier"), QStringLiteral("Renommer"),
                                   QStringLiteral("Supprimer")};
        TileHeader* header = f->root(0)->tile()->header();
        int x = 0;
        for (const QString& name : expected) {
            QAbstractButton* b = AppFixture::button(header, name);
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->toolTip(), name);
            QCOMPARE(b->width(), 40);
            QVERIFY2(b->x() > x, qPrintable(name));
            x = b->x();
        }
    }
};

QTEST_MAIN(TestFolderWidget)
#include "tst_folderwidget.moc"
