// The ladder diagram drawn from its layout: rungs between the left and the
// right rail, contacts closed and coils driven filled, power along the
// wires it reaches, values beside timers and counters. A program that is not
// a ladder is drawn as its instruction list, the refused step marked.
#pragma once

#include "ladder_view/ladder_layout.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace vorel::app {

struct LadderLive {
    std::vector<std::uint8_t> closed;             // per instruction: a contact closed, an output driven
    std::vector<std::vector<std::uint8_t>> power;  // per rung, per cell: PowerFlow
    std::vector<QString> notes;                   // per instruction: "12/100" beside a timer's coil
};

class LadderCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LadderCanvas(const ladder_view::LadderLayout& layout, QWidget* parent = nullptr);

    void SetLive(LadderLive live);
    const LadderLive& Live() const { return m_live; }
    void SetZoom(double zoom);
    double Zoom() const { return m_zoom; }

    // The instruction drawn at `point`, or -1; the rectangle an instruction is drawn in (empty if none).
    int InstructionAt(QPoint point) const;
    QRect InstructionRect(int instruction) const;

signals:
    void instructionActivated(int instruction);
    void instructionMenu(int instruction, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Geometry {
        int cell, row, output, rail, gap;
    };
    Geometry Sizes() const;
    int OutputX() const;
    int RungTop(std::size_t rung) const;
    void Resize();
    void PaintRung(QPainter& painter, std::size_t index) const;
    void PaintList(QPainter& painter) const;

    const ladder_view::LadderLayout& m_layout;
    LadderLive m_live;
    double m_zoom = 1.0;
    int m_maxColumns = 0;
    std::vector<int> m_rungTops;  // at the zoom, one past the last rung's bottom last
};

}  // namespace vorel::app
