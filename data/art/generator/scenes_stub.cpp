/*
 * Stands in for the drawn scenes with an unpainted picture in the blocks palette; it defines the
 * same functions, so link one or the other.
 */
#include "scenes.h"
Picture makersCard(const ArtSources& art) { Picture p; p.palette = art.palette("blocks"); return p; }
Picture titlePicture(const ArtSources& art) { return makersCard(art); }
Picture menuPicture(const ArtSources& art) { return makersCard(art); }
Picture startPicture(const ArtSources& art) { return makersCard(art); }
Picture victoryPicture(const ArtSources& art) { return makersCard(art); }
