#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QChildEvent>
#include <QCoreApplication>
#include <QPointer>

// Puts each of Quimbel's item models under QAbstractItemModelTester while it lives: those under
// `root` when the checks start, and those made later (a form, a dialog, a result), found as
// they are given a parent. A change that breaks the contract of a Qt item model (rows inserted
// without their signals, a parent that does not find its child) fails the test where it
// happens. Qt's own models (a combo box's, a completer's) are left to Qt.
class ModelChecks : public QObject
{
public:
    explicit ModelChecks(QObject* root)
    {
        for (QAbstractItemModel* model : root->findChildren<QAbstractItemModel*>())
            watch(model);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ModelChecks() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildAdded)
            return false;
        // A child is added from its base's constructor, before it is a model: it is looked at
        // once it is made.
        QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
        QMetaObject::invokeMethod(
            this,
            [this, child] {
                if (auto* model = qobject_cast<QAbstractItemModel*>(child.data()))
                    watch(model);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    static void watch(QAbstractItemModel* model)
    {
        if (QByteArray(model->metaObject()->className()).startsWith('Q') ||
            model->findChild<QAbstractItemModelTester*>(QString(), Qt::FindDirectChildrenOnly))
            return;
        // A child of the model, so that it goes with it.
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     model);
    }
};
