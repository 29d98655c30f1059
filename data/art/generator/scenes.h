#pragma once

#include "art_sources.h"

// The full-screen pictures, each with its palette.
Picture makersCard(const ArtSources& art);      // zrvtxt
Picture titlePicture(const ArtSources& art);    // zrvjez
Picture menuPicture(const ArtSources& art);     // MENU
Picture startPicture(const ArtSources& art);    // START
Picture victoryPicture(const ArtSources& art);  // coolnuvo
