#include "ladder_canvas.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace vorel::app {
namespace {

using ladder_view::Cell;
using ladder_view::CellKind;
using ladder_view::ContactStyle;
using ladder_view::LadderInstruction;
using ladder_view::Role;
using ladder_view::Rung;

// At zoom 1: a contact's cell, a row, the output column, the margin left of the rail (steps, labels), between rungs.
constexpr int kCell = 78;
constexpr int kRow = 46;
constexpr int kOutput = 190;
constexpr int kRail = 64;
constexpr int kGap = 10;

const QColor kPower(0, 150, 60);
const QColor kFill(40, 110, 230);
const QColor kIdle(30, 30, 30);

QString Operands(const LadderInstruction& instruction) {
    QStringList operands;
    for (const std::string& operand : instruction.operands) operands << QString::fromStdString(operand);
    return operands.join(' ');
}

std::uint8_t At(const std::vector<std::uint8_t>& values, std::size_t index) {
    return index < values.size() ? values[index] : 0;
}

}  // namespace

LadderCanvas::LadderCanvas(const ladder_view::LadderLayout& layout, QWidget* parent)
    : QWidget(parent), m_layout(layout) {
    for (const Rung& rung : layout.rungs) m_maxColumns = std::max(m_maxColumns, rung.columns);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    Resize();
}

void LadderCanvas::SetLive(LadderLive live) {
    m_live = std::move(live);
    update();
}

void LadderCanvas::SetZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.4, 3.0);
    Resize();
    update();
}

LadderCanvas::Geometry LadderCanvas::Sizes() const {
    auto scaled = [this](int size) { return static_cast<int>(size * m_zoom); };
    return {scaled(kCell), scaled(kRow), scaled(kOutput), scaled(kRail), scaled(kGap)};
}

int LadderCanvas::OutputX() const { return Sizes().rail + m_maxColumns * Sizes().cell; }

int LadderCanvas::RungTop(std::size_t rung) const { return m_rungTops[rung]; }

void LadderCanvas::Resize() {
    const Geometry size = Sizes();
    m_rungTops.assign(1, size.gap);
    for (const Rung& rung : m_layout.rungs) m_rungTops.push_back(m_rungTops.back() + rung.rows * size.row + size.gap);
    if (!m_layout.drawn) {
        setFixedSize(static_cast<int>(700 * m_zoom), (static_cast<int>(m_layout.instructions.size()) + 3) * size.row / 2);
        return;
    }
    setFixedSize(OutputX() + size.output + size.gap, m_rungTops.back() + size.gap);
}

int LadderCanvas::InstructionAt(QPoint point) const {
    for (std::size_t i = 0; i < m_layout.instructions.size(); ++i)
        if (InstructionRect(static_cast<int>(i)).contains(point)) return static_cast<int>(i);
    return -1;
}

QRect LadderCanvas::InstructionRect(int instruction) const {
    const Geometry size = Sizes();
    for (std::size_t r = 0; r < m_layout.rungs.size(); ++r) {
        const Rung& rung = m_layout.rungs[r];
        for (int row = 0; row < rung.rows; ++row) {
            for (int column = 0; column <= rung.columns; ++column) {
                const Cell& cell = rung.At(row, column);
                if (cell.instruction != instruction || cell.kind == CellKind::Wire) continue;
                const int top = RungTop(r) + row * size.row;
                if (column == rung.columns) return QRect(OutputX(), top, size.output, size.row);
                return QRect(size.rail + column * size.cell, top, size.cell, size.row);
            }
        }
    }
    return {};
}

void LadderCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(std::max(8, static_cast<int>(12 * m_zoom)));
    painter.setFont(font);
    if (!m_layout.drawn) {
        PaintList(painter);
        return;
    }
    const Geometry size = Sizes();
    // The rails run the whole height.
    painter.setPen(QPen(kIdle, 2));
    painter.drawLine(size.rail, 0, size.rail, height());
    painter.drawLine(OutputX() + size.output, 0, OutputX() + size.output, height());
    // Only the rungs in sight: a long program redraws ten times a second.
    for (std::size_t r = 0; r < m_layout.rungs.size(); ++r)
        if (RungTop(r + 1) >= event->rect().top() - size.gap && RungTop(r) <= event->rect().bottom() + size.gap)
            PaintRung(painter, r);
}

void LadderCanvas::PaintList(QPainter& painter) const {
    const Geometry size = Sizes();
    const int line = size.row / 2;
    painter.setPen(Qt::darkRed);
    painter.drawText(size.gap, line, QString::fromStdString(m_layout.failure));
    for (std::size_t i = 0; i < m_layout.instructions.size(); ++i) {
        const LadderInstruction& instruction = m_layout.instructions[i];
        painter.setPen(static_cast<int>(i) == m_layout.failedInstruction ? Qt::red : kIdle);
        painter.drawText(size.gap, line * (static_cast<int>(i) + 3),
                         QStringLiteral("%1  %2").arg(instruction.step, 5).arg(QString::fromStdString(instruction.text)));
    }
}

void LadderCanvas::PaintRung(QPainter& painter, std::size_t index) const {
    const Rung& rung = m_layout.rungs[index];
    const Geometry size = Sizes();
    const int top = RungTop(index);
    const std::vector<std::uint8_t> none;
    const std::vector<std::uint8_t>& power = index < m_live.power.size() ? m_live.power[index] : none;
    auto middle = [&](int row) { return top + row * size.row + size.row * 3 / 5; };
    auto pen = [&](bool lit) { return QPen(lit ? kPower : kIdle, lit ? 3 : 1.5); };
    const QFontMetrics metrics = painter.fontMetrics();

    // The step at the rung's left, its label above it, and a bar per MC nest around it.
    painter.setPen(kIdle);
    painter.drawText(QRect(0, top, size.rail - 6, size.row), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(ladder_view::FirstStep(m_layout, rung)));
    if (rung.label >= 0) {
        QFont bold = painter.font();
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        painter.drawText(QRect(0, top - size.gap, size.rail - 6, size.row / 2), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(m_layout.instructions[static_cast<std::size_t>(rung.label)].name));
        painter.restore();
    }
    for (int nest = 0; nest < rung.masterControl; ++nest) {
        painter.fillRect(size.rail + 2 + 4 * nest, top, 3, rung.rows * size.row, QColor(150, 90, 0));
    }

    for (int row = 0; row < rung.rows; ++row) {
        const int y = middle(row);
        for (int column = 0; column <= rung.columns; ++column) {
            const Cell& cell = rung.At(row, column);
            if (cell.kind == CellKind::Empty) continue;
            const bool lit = At(power, rung.Index(row, column)) != 0;
            const int x = size.rail + column * size.cell;
            if (cell.kind == CellKind::Wire) {
                painter.setPen(pen(lit));
                painter.drawLine(x, y, x + size.cell, y);
                continue;
            }
            const auto& instruction = m_layout.instructions[static_cast<std::size_t>(cell.instruction)];
            const bool closed = At(m_live.closed, static_cast<std::size_t>(cell.instruction)) != 0;
            const QString note = static_cast<std::size_t>(cell.instruction) < m_live.notes.size()
                                     ? m_live.notes[static_cast<std::size_t>(cell.instruction)]
                                     : QString();
            if (cell.kind == CellKind::Output) {
                // Out to the right rail's column, then the coil or the box.
                const int out = OutputX();
                painter.setPen(pen(lit));
                painter.drawLine(x, y, out + size.output / 8, y);
                const int h = size.row * 2 / 5;
                if (instruction.coil) {
                    const QRect coil(out + size.output / 8, y - h / 2, h, h);
                    if (closed) {
                        painter.setBrush(kFill);
                        painter.setPen(Qt::NoPen);
                        painter.drawEllipse(coil);
                    }
                    painter.setBrush(Qt::NoBrush);
                    painter.setPen(pen(lit));
                    painter.drawArc(coil, 120 * 16, 120 * 16);
                    painter.drawArc(coil, -60 * 16, 120 * 16);
                    painter.drawLine(coil.right(), y, out + size.output, y);
                    // The operands above the wire, a timer's value/set value after them.
                    const QString operands = Operands(instruction);
                    painter.setPen(kIdle);
                    painter.drawText(coil.right() + 6, y - h / 2 - 2, operands);
                    painter.setPen(kFill);
                    painter.drawText(coil.right() + 6 + metrics.horizontalAdvance(operands + QStringLiteral("  ")),
                                     y - h / 2 - 2, note);
                } else {
                    const QRect box(out + size.output / 8, y - h / 2 - 2, size.output * 7 / 8 - 4, h + 4);
                    painter.setBrush(lit ? QColor(200, 240, 210) : QColor(Qt::white));
                    painter.setPen(pen(lit));
                    painter.drawRect(box);
                    painter.setBrush(Qt::NoBrush);
                    painter.setPen(kIdle);
                    painter.drawText(box, Qt::AlignCenter,
                                     QString::fromStdString(instruction.name) + ' ' + Operands(instruction));
                    painter.setPen(kFill);
                    painter.drawText(QRect(box.left(), box.top() - metrics.height() - 1, box.width(), metrics.height()),
                                     Qt::AlignRight | Qt::AlignBottom, note);
                }
                continue;
            }
            // A contact: the wire in, two bars, the wire out; filled between the bars when closed.
            const int left = x + size.cell * 2 / 5;
            const int right = x + size.cell * 3 / 5;
            const int h = size.row * 2 / 5;
            painter.setPen(pen(lit));
            if (instruction.role == Role::Invert) {
                painter.drawLine(x, y, x + size.cell, y);
                painter.drawLine(left, y + h / 2, right, y - h / 2);
                continue;
            }
            if (instruction.contact == ContactStyle::Compare) {
                const QRect box(x + 3, y - h / 2, size.cell - 6, h);
                if (closed) painter.fillRect(box, QColor(190, 210, 250));
                painter.drawRect(box);
                painter.setPen(kIdle);
                painter.drawText(box, Qt::AlignCenter,
                                 QString::fromStdString(instruction.name) + ' ' + Operands(instruction));
                continue;
            }
            painter.drawLine(x, y, left, y);
            painter.drawLine(right, y, x + size.cell, y);
            if (closed) painter.fillRect(QRect(left, y - h / 2, right - left, h), kFill);
            painter.drawLine(left, y - h / 2, left, y + h / 2);
            painter.drawLine(right, y - h / 2, right, y + h / 2);
            if (instruction.contact == ContactStyle::Negated) painter.drawLine(left - 3, y + h / 2, right + 3, y - h / 2);
            if (instruction.contact == ContactStyle::Rising || instruction.contact == ContactStyle::Falling) {
                painter.setPen(kIdle);
                painter.drawText(QRect(left, y - h / 2, right - left, h), Qt::AlignCenter,
                                 instruction.contact == ContactStyle::Rising ? QStringLiteral("↑") : QStringLiteral("↓"));
            }
            painter.setPen(kIdle);
            painter.drawText(QRect(x, y - h / 2 - metrics.height() - 1, size.cell, metrics.height()), Qt::AlignCenter,
                             Operands(instruction));
        }
        // The vertical links down to the next row.
        for (int column = 1; column <= rung.columns; ++column) {
            if (!rung.LinkDown(row, column)) continue;
            const bool lit = At(power, rung.Index(row, column - 1)) != 0 ||
                             (row + 1 < rung.rows && At(power, rung.Index(row + 1, column - 1)) != 0);
            painter.setPen(pen(lit));
            const int x = size.rail + column * size.cell;
            painter.drawLine(x, y, x, middle(row + 1));
        }
    }
}

void LadderCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const int instruction = InstructionAt(event->position().toPoint());
    if (instruction >= 0) emit instructionActivated(instruction);
}

void LadderCanvas::contextMenuEvent(QContextMenuEvent* event) {
    const int instruction = InstructionAt(event->pos());
    if (instruction >= 0) emit instructionMenu(instruction, event->globalPos());
}

void LadderCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();  // the scroll area scrolls
        return;
    }
    SetZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
}

}  // namespace vorel::app
