// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data holder: the registration rules as text columns of a form that is never shown.

#include <QWidget>

#include <memory>

#include <cstdint>

namespace Ui {
class TFm_Data;
}

class TFm_Data : public QWidget
{
    Q_OBJECT

public:
    explicit TFm_Data(QWidget *parent = nullptr);
    ~TFm_Data() override;

    int modeCount() const;
    QString modeName(int row) const;
    std::int32_t modeId(int row) const;

    int recordCount() const;
    QString recordName(int row) const;
    std::int32_t recordParent(int row) const;
    std::int32_t recordMin(int row) const;
    std::int32_t recordMax(int row) const;

private:
    std::unique_ptr<Ui::TFm_Data> ui;
};
