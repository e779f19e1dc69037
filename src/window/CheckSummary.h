#pragma once

#include "layout/base/ItemKey.h"

#include <QWidget>
#include <functional>

class Plan;
class QHBoxLayout;

// The destination's line (« Destination : OneDrive — Entreprise (synchronisé) »), then the line a
// check leaves in the run strip, « Vérification : 12 nouveaux, 30 déjà présents,
// 6 bloqués, 2 avertissements », in which the counts of items worth going to (blocked, with a
// warning) are links: each press reveals the next such item in the order of a run, the first
// again after the last. It holds the items' keys, so it goes with the next change of the layout.
class CheckSummary : public QWidget
{
    Q_OBJECT
public:
    using Reveal = std::function<void(const ItemKey&)>;

    CheckSummary(const Plan& plan, Reveal reveal, QWidget* parent = nullptr);

    QString text() const { return text_; }

private:
    // `does` is the link's accessible description.
    void addLink(QHBoxLayout* row, const QString& text, const QString& does,
                 std::vector<ItemKey> keys);

    Reveal reveal_;
    QString text_;
};
