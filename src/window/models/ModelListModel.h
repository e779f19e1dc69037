#pragma once

#include "layout/models/ModelLibrary.h"

#include <QAbstractListModel>
#include <vector>

// The rows of the model library as its page shows them: « Modèles fournis », then « Mes
// modèles », each group's models under the heading of their category (those without one first),
// and lines that speak for a group instead of models (being read, what kept the folder from
// being read, nothing in it yet) or for a search that found nothing. A search keeps the models
// that match it, and the groups and categories that still hold one. Only models can be chosen.
class ModelListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Kind { Group, Category, Model, Note, Problem };
    enum Role { KindRole = Qt::UserRole + 1, DescriptionRole, SizeRole };

    // `shipped` must outlive the list.
    explicit ModelListModel(const std::vector<Model>& shipped, QObject* parent = nullptr);

    // « Mes modèles » is being read from another folder: its models are not shown meanwhile.
    void setReading();
    void setMine(ModelFolder mine);
    // Keeps the models that match `text`, folded (FoldedText); empty: all of them.
    void setQuery(const QString& text);
    // Out of sight, the list holds no row: a hidden view's rows would still be « showing » to
    // assistive technology.
    void setOutOfSight(bool out);

    const std::vector<Model>& mine() const { return mine_; }
    // The model a row shows; nullptr for a heading or a line.
    const Model* modelAt(int row) const;
    // The row of the model at `path`, -1 when none shows it.
    int rowOf(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool outOfSight_ = false;
    struct Row {
        Kind kind;
        QString text;
        const Model* model = nullptr;
    };
    // Called between the reset's begin and end, so that no row points into models gone.
    void fillRows();
    // The rows of one group's models that match; none when none does.
    std::vector<Row> rowsOf(const std::vector<Model>& models) const;
    void addMine(std::vector<Row> models);

    const std::vector<Model>& shipped_;
    std::vector<Model> mine_;
    bool reading_ = true;
    QString problem_;
    QString typed_;
    QString query_;
    std::vector<Row> rows_;
};
