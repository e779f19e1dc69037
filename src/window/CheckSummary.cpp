/*
 * Builds a short report of a plan: a line on the destination, then a sentence of counts in which
 * some counts are links. The constructor first walks the plan's items to collect the keys behind
 * each linked count, then lays the sentence out as alternating plain labels and links. The keys
 * are moved into the links' click handlers, so the links keep to the items as they stood at
 * construction.
 */
#include "CheckSummary.h"

#include "layout/plan/Plan.h"
#include "widgets/Guard.h"
#include "widgets/LinkButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

namespace
{

// The format is fixed because a QLabel otherwise guesses it, and a text that looks like markup
// would be rendered as such.
QLabel* plainText(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CheckSummary::CheckSummary(const Plan& plan, Reveal reveal, QWidget* parent)
    : QWidget(parent), reveal_(std::move(reveal))
{
    // The copies of a repeated item share its key: the item is revealed once.
    std::vector<ItemKey> blocked;
    std::vector<ItemKey> warned;
    std::vector<ItemKey> destinationWarned;
    QSet<ItemKey> seenBlocked;
    QSet<ItemKey> seenWarned;
    QSet<ItemKey> seenDestinationWarned;
    // True the first time a key is seen. The set's insert does not tell whether the key was new,
    // so its size is compared.
    const auto once = [](QSet<ItemKey>& seen, const ItemKey& key) {
        const qsizetype before = seen.size();
        seen.insert(key);
        return seen.size() > before;
    };
    // The lists are independent: a blocked item with warnings is put in both. Each list keeps the
    // plan's order, which is the order the links follow.
    for (const PlanItem& item : plan.items()) {
        if (item.status == PlanStatus::Blocked && once(seenBlocked, item.key))
            blocked.push_back(item.key);
        if (item.warnings && once(seenWarned, item.key))
            warned.push_back(item.key);
        if (item.warnings.testFlag(PlanWarning::Destination) &&
            once(seenDestinationWarned, item.key))
            destinationWarned.push_back(item.key);
    }
    const PlanTotals totals = plan.totals();
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    // « Destination : clé USB (exFAT) », then what it says of the whole tree.
    lines->addWidget(plainText(
        (QStringList{plan.destination().line()} + plan.notes()).join(QStringLiteral(" · "))));
    auto* row = new QHBoxLayout;
    // Added before it is filled, so that each widget put in the row becomes a child of this
    // summary at once.
    lines->addLayout(row);
    row->setSpacing(0);
    // Plain text runs up to each link, so that the line reads as one sentence.
    QString plain = QStringLiteral("Vérification : ");
    // Without keys the count just joins the pending text. With keys, that text must end in a
    // space, which is chopped: "Vérification : …, " becomes a label ending in the comma, then
    // comes the link, and the next separator starts a new label.
    const auto count = [&](PlanCount which, const QString& does, std::vector<ItemKey> keys) {
        const QString text = Plan::countText(which, totals);
        if (keys.empty()) {
            plain += text;
            return;
        }
        // The link's room for its focus ring stands for the space before it.
        row->addWidget(plainText(plain.chopped(1)));
        addLink(row, text, does, std::move(keys));
        plain.clear();
    };
    count(PlanCount::New, {}, {});
    plain += QStringLiteral(", ");
    count(PlanCount::Present, {}, {});
    plain += QStringLiteral(", ");
    count(PlanCount::Blocked, QStringLiteral("Aller à l'élément bloqué suivant"),
          std::move(blocked));
    plain += QStringLiteral(", ");
    count(PlanCount::Warned, QStringLiteral("Aller à l'élément suivant qui a un avertissement"),
          std::move(warned));
    if (!totals.destinationWord.isEmpty()) {
        plain += QStringLiteral(", ");
        count(PlanCount::DestinationWarned,
              QStringLiteral("Aller à l'élément suivant qui a un avertissement pour ") +
                  totals.destinationWord,
              std::move(destinationWarned));
    }
    // Nothing is pending when the last count was a link; with no link at all, the whole sentence
    // is in this one label.
    if (!plain.isEmpty())
        row->addWidget(plainText(plain));
    row->addStretch(1);
    text_ = QStringLiteral("Vérification : ") + Plan::summary(totals);
}

// `keys` must not be empty, since the handler reads one and takes a remainder by their number; the
// constructor calls this only with keys.
void CheckSummary::addLink(QHBoxLayout* row, const QString& text, const QString& does,
                           std::vector<ItemKey> keys)
{
    auto* link = new LinkButton(text);
    link->setAccessibleDescription(does);
    // The position is shared through a pointer because the handler cannot change its own captures.
    // With three keys the clicks go 0, 1, 2, then 0 again; it advances only after reveal_ returns,
    // so a call that throws leaves it in place.
    auto next = std::make_shared<std::size_t>(0);
    connect(link, &QAbstractButton::clicked, this, [this, keys = std::move(keys), next] {
        guard([&] {
            reveal_(keys[*next]);
            *next = (*next + 1) % keys.size();
        });
    });
    row->addWidget(link);
}
