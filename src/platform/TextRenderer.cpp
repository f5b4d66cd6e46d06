#include "TextRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

struct TextRenderer::FontMetrics {
    QFont font;
    QFontMetrics metrics;
    explicit FontMetrics(const QFont& f) : font(f), metrics(f) {}
};

const std::string& TextRenderer::FontKey(const TFont& font)
{
    if (lastKey_.empty() || font.Name != lastName_ || font.Height() != lastHeight_ || font.Style != lastStyle_) {
        lastName_ = font.Name;
        lastHeight_ = font.Height();
        lastStyle_ = font.Style;
        lastKey_ = font.Name + '\x1f' + std::to_string(font.Height()) + '\x1f' + std::to_string(font.Style);
    }
    return lastKey_;
}

const TextRenderer::FontMetrics& TextRenderer::MetricsFor(const TFont& font)
{
    const std::string& key = FontKey(font);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return *it->second;

    QFont qfont(QString::fromStdString(font.Name));
    qfont.setPixelSize(std::max(1, font.PixelSize()));
    qfont.setBold((font.Style & fsBold) != 0);
    qfont.setItalic((font.Style & fsItalic) != 0);
    qfont.setUnderline((font.Style & fsUnderline) != 0);
    qfont.setStrikeOut((font.Style & fsStrikeOut) != 0);
    // Glyphs land on whole pixels as on the original surface.
    qfont.setHintingPreference(QFont::PreferFullHinting);
    qfont.setStyleStrategy(QFont::PreferAntialias);
    auto entry = std::make_shared<FontMetrics>(qfont);
    return *fonts_.emplace(key, std::move(entry)).first->second;
}

int TextRenderer::CellHeight(const TFont& font)
{
    const FontMetrics& m = MetricsFor(font);
    return m.metrics.ascent() + m.metrics.descent();
}

int TextRenderer::Advance(const TFont& font, const std::string& text)
{
    const std::string key = FontKey(font) + '\x1e' + text;
    if (auto glyphs = glyphs_.find(key); glyphs != glyphs_.end()) return glyphs->second.advance;
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    const FontMetrics& m = MetricsFor(font);
    const int advance =
        m.metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return advances_.emplace(key, advance).first->second;
}

const TextRenderer::Glyphs& TextRenderer::Render(const TFont& font, const std::string& text)
{
    const std::string key = FontKey(font) + '\x1e' + text;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    const FontMetrics& m = MetricsFor(font);
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    Glyphs g;
    g.advance = m.metrics.horizontalAdvance(qtext);
    g.cellHeight = m.metrics.ascent() + m.metrics.descent();
    // Glyphs may overhang their advance (bold, italic): leave room either side.
    const int pad = m.metrics.height() / 2 + 2;
    g.maskLeft = -pad;
    g.maskWidth = g.advance + 2 * pad;
    g.coverage.assign(static_cast<size_t>(g.maskWidth) * g.cellHeight, 0);
    if (g.maskWidth > 0 && g.cellHeight > 0 && !text.empty()) {
        QImage mask(g.maskWidth, g.cellHeight, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(m.font);
            painter.setPen(Qt::black);
            painter.drawText(pad, m.metrics.ascent(), qtext);
        }
        for (int y = 0; y < g.cellHeight; ++y) {
            const uint8_t* row = mask.constScanLine(y);
            std::copy(row, row + g.maskWidth, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.maskWidth);
        }
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}
