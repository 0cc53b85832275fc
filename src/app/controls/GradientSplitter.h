#pragma once

#include <QSplitter>

// A splitter whose handle is drawn with a gradient that lights up under the mouse.
class GradientSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit GradientSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    QSplitterHandle *createHandle() override;
};
