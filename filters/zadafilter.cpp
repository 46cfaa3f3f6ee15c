/*
 * Describes the Zada filter: its pixels go through applyRecipe, with the same step kinds as Wales
 * but the whitefill overlay listed before the vignette. applyToPixels returns applyRecipe's
 * result.
 */
#include "filters/zadafilter.h"

int ZadaFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::Cube, "Zada/zada_clut_before.png"},
                           {PictureStep::Overlay, "Zada/zada_blend_whitefill_", ".png"},
                           {PictureStep::Overlay, "Zada/zada_blend_vignette_", ".png"},
                           {PictureStep::CubeWholePixel, "Zada/zada_clut_after.png"},
                       });
}

int ZadaFilter::filterId() const
{
    // ThumbnailStore::idOf pairs this with a run number to key the filter's thumbnail.
    return 66;
}

QString ZadaFilter::name() const
{
    return QStringLiteral("Zada");
}

QString ZadaFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Zada/thumbnail.png");
}
