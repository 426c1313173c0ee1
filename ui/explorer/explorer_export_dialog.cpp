/*
 * Asks the user where and how to export a Star, in a modal box that lives on the stack for one
 * question. AskExport seeds the widgets from `stem` and `request`, runs the box, and writes the
 * answers back only once they are accepted. The angle, the polish and the label choices in
 * `request` are left untouched, so the caller has to set those itself.
 */
#include "ui/explorer/explorer_export_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "draw/draw_star.h"

namespace tavrim::ui {

namespace {


}  // namespace

bool AskExport(QWidget* parent, QString& stem, StarExport& request) {
    QDialog box(parent);
    box.setObjectName(QStringLiteral("ExportBox"));
    box.setWindowTitle(QCoreApplication::translate("Explorer", "Export the Star"));
    auto* layout = new QVBoxLayout(&box);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    auto* stemRow = new QHBoxLayout;
    auto* stemEdit = new QLineEdit(stem, &box);
    stemEdit->setObjectName(QStringLiteral("ExportStem"));
    stemEdit->setMinimumWidth(320);
    auto* browse = new QPushButton(QCoreApplication::translate("Explorer", "Browse..."), &box);
    stemRow->addWidget(stemEdit);
    stemRow->addWidget(browse);
    form->addRow(QCoreApplication::translate("Explorer", "Files (name without extension):"), stemRow);
    QObject::connect(browse, &QPushButton::clicked, &box, [&] {
        const QString chosen = QFileDialog::getSaveFileName(&box, QCoreApplication::translate("Explorer", "Export the Star"), stemEdit->text());
        if (!chosen.isEmpty()) stemEdit->setText(chosen);
    });

    auto* scaleBox = new QSpinBox(&box);
    scaleBox->setObjectName(QStringLiteral("ExportScale"));
    // The range goes in before the value, because a spin box bounds what it is given: under its
    // default range of 0 to 99 a suggested 200 would become 99.
    scaleBox->setRange(kMinDrawingScale, kMaxDrawingScale);
    scaleBox->setValue(request.scale);
    auto* sizeLabel = new QLabel(&box);
    auto showSize = [=](int scale) {
        // The one argument fills both places of %1: a scale of 200 reads 401 x 401.
        sizeLabel->setText(QCoreApplication::translate("Explorer", "%1 x %1 pixels").arg(2 * scale + 1));
    };
    // Called once by hand, since the value was set before the connection below existed.
    showSize(scaleBox->value());
    QObject::connect(scaleBox, &QSpinBox::valueChanged, &box, showSize);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scaleBox);
    scaleRow->addWidget(sizeLabel);
    form->addRow(QCoreApplication::translate("Explorer", "Pixels per unit (PNG and SVG):"), scaleRow);

    auto* formats = new QHBoxLayout;
    auto make = [&](const char* name, bool on) {
        auto* c = new QCheckBox(QString::fromLatin1(name), &box);
        c->setObjectName(QStringLiteral("Export") + QString::fromLatin1(name));
        c->setChecked(on);
        formats->addWidget(c);
        return c;
    };
    QCheckBox* png = make("PNG", true);
    QCheckBox* svg = make("SVG", true);
    QCheckBox* json = make("JSON", true);
    QCheckBox* csv = make("CSV", true);
    QCheckBox* pdf = make("PDF", false);
    form->addRow(QCoreApplication::translate("Explorer", "Formats:"), formats);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("Explorer", "Export"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("Explorer", "Cancel"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    stemEdit->setFocus();
    stemEdit->selectAll();

    // An empty name counts as a cancel. Either way `stem` and `request` keep what they held before
    // the call.
    if (box.exec() != QDialog::Accepted || stemEdit->text().isEmpty()) return false;
    stem = stemEdit->text();
    const std::string base = stem.toStdString();
    request.scale = scaleBox->value();
    // The extension is appended, never exchanged for what follows the last point: the stem
    // star-12.5 gives star-12.5.png, not star-12.png.
    request.png = png->isChecked() ? base + ".png" : std::string();
    request.svg = svg->isChecked() ? base + ".svg" : std::string();
    request.json = json->isChecked() ? base + ".json" : std::string();
    request.csv = csv->isChecked() ? base + ".csv" : std::string();
    request.pdf = pdf->isChecked() ? base + ".pdf" : std::string();
    return true;
}

}  // namespace tavrim::ui
