/*
 * Flattens the shipped models and the user's own into one run of rows, with headings and messages
 * among them. A change of the query, the models or the reading state is a full reset, in which
 * fillRows() rebuilds rows_; data() and flags() then just look up the finished row. Model rows
 * point into shipped_ and mine_ instead of copying, so neither may change without a rebuild. Being
 * out of sight makes rowCount() answer zero and leaves rows_ untouched.
 */
#include "ModelListModel.h"

#include "layout/base/FoldedText.h"
#include "widgets/PlainTip.h"

namespace
{

const QString shippedTitle = QStringLiteral("Modèles fournis");
const QString mineTitle = QStringLiteral("Mes modèles");

// What a screen reader says after a model's name: « Catégorie, 14 dossiers, 3 fichiers, … ».
QString spokenDetails(const Model& model)
{
    QStringList parts{model.category, model.sizeText(), model.description};
    // Without this, a model with no category and no description would be read as its size between
    // stray commas.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

} // namespace

ModelListModel::ModelListModel(const std::vector<Model>& shipped, QObject* parent)
    : QAbstractListModel(parent), shipped_(shipped)
{
    // No view can be attached yet, so no reset is needed. The rows are now the shipped models and
    // the line for a reading, since reading_ starts true.
    fillRows();
}

void ModelListModel::setReading()
{
    beginResetModel();
    reading_ = true;
    // From here until fillRows() the old rows point at destroyed models; nothing may read them in
    // between.
    mine_.clear();
    problem_.clear();
    fillRows();
    endResetModel();
}

void ModelListModel::setMine(ModelFolder mine)
{
    beginResetModel();
    reading_ = false;
    mine_ = std::move(mine.models);
    problem_ = std::move(mine.problem);
    fillRows();
    endResetModel();
}

void ModelListModel::setQuery(const QString& text)
{
    beginResetModel();
    // typed_ is only quoted in the line for a search without result; query_ is what the models are
    // matched against.
    typed_ = text.trimmed();
    query_ = FoldedText::fold(text);
    fillRows();
    endResetModel();
}

const Model* ModelListModel::modelAt(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)].model : nullptr;
}

int ModelListModel::rowOf(const QString& path) const
{
    // Looks through the filtered rows, so a model hidden by the query gives -1. Being out of sight
    // makes no difference here.
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].model && rows_[row].model->path == path)
            return int(row);
    return -1;
}

std::vector<ModelListModel::Row> ModelListModel::rowsOf(const std::vector<Model>& models) const
{
    std::vector<Row> rows;
    // Points at the category of the last model kept, null before the first. Models with the
    // categories none, A, A, B give six rows: model, heading A, model, model, heading B, model.
    // Models of one category must be adjacent, or its heading would be repeated.
    const QString* category = nullptr;
    for (const Model& model : models) {
        if (!model.matches(query_))
            continue;
        // The models come by category, those without one first: a heading where one begins.
        if (!model.category.isEmpty() && (!category || *category != model.category))
            rows.push_back({Kind::Category, model.category});
        // Reached only for models that match, so a category whose models are all filtered out gets
        // no heading.
        category = &model.category;
        rows.push_back({Kind::Model, model.name, &model});
    }
    return rows;
}

void ModelListModel::fillRows()
{
    rows_.clear();
    const bool searching = !query_.isEmpty();
    std::vector<Row> shipped = rowsOf(shipped_);
    std::vector<Row> mine = rowsOf(mine_);
    // Held back during a reading, when the user's models may still bring a match.
    if (searching && !reading_ && shipped.empty() && mine.empty())
        rows_.push_back(
            {Kind::Note, QStringLiteral("Aucun modèle ne correspond à « %1 ».").arg(typed_)});
    if (!shipped.empty()) {
        rows_.push_back({Kind::Group, shippedTitle});
        rows_.insert(rows_.end(), shipped.begin(), shipped.end());
    }
    // A finished search without a match among the user's models drops their whole group, a
    // problem's line included.
    if (!searching || reading_ || !mine.empty())
        addMine(std::move(mine));
}

void ModelListModel::addMine(std::vector<Row> models)
{
    rows_.push_back({Kind::Group, mineTitle});
    if (reading_) {
        rows_.push_back({Kind::Note, QStringLiteral("Lecture des modèles…")});
        return;
    }
    // Models that were read in spite of a problem still follow its line. The line for an empty
    // library depends on mine_, not on the filtered rows.
    if (!problem_.isEmpty())
        rows_.push_back({Kind::Problem, problem_});
    else if (mine_.empty())
        rows_.push_back({Kind::Note, QStringLiteral("Aucun modèle pour l'instant : « Enregistrer "
                                                    "comme modèle… » dans le menu en ajoute un.")});
    rows_.insert(rows_.end(), models.begin(), models.end());
}

void ModelListModel::setOutOfSight(bool out)
{
    // A reset makes the view lose its current index and selection, so one that changes nothing is
    // avoided.
    if (out == outOfSight_)
        return;
    beginResetModel();
    outOfSight_ = out;
    endResetModel();
}

int ModelListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() || outOfSight_ ? 0 : int(rows_.size());
}

QVariant ModelListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const Row& row = rows_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.text;
    case Qt::AccessibleDescriptionRole:
        return row.model ? spokenDetails(*row.model) : QString();
    case Qt::ToolTipRole: // what an elided line leaves out
        if (row.model)
            return plainTip(row.model->description);
        return row.kind == Kind::Note || row.kind == Kind::Problem ? plainTip(row.text) : QString();
    case KindRole:
        return int(row.kind);
    case DescriptionRole:
        return row.model ? row.model->description : QString();
    case SizeRole:
        return row.model ? row.model->sizeText() : QString();
    default:
        return {};
    }
}

Qt::ItemFlags ModelListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ModelListView recognises a model by its selectable flag; giving it to a heading would make
    // the heading a stop for the arrows.
    return modelAt(index.row())
               ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
               : Qt::ItemNeverHasChildren;
}
