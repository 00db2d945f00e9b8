// The show's objects, all in one record: they must be constructed (and announce themselves) in the
// show's order, then destroyed in reverse.
#include "show.h"

#include "backdrop.h"
#include "box_trails.h"
#include "chunk_handlers.h"
#include "cube_field.h"
#include "cube_field2.h"
#include "figure_scene.h"
#include "greets_scroller.h"
#include "plasma_cube.h"
#include "scroller.h"
#include "segment_scene.h"
#include "street.h"
#include "tunnel.h"

#include <optional>

namespace {

// The objects in their construction order; destroyed in reverse at exit, as globals would be.
struct cShow {
  // First of all: their registration lines are the program's first output. The registry head they
  // join is constant-initialised, so it is there before any of them.
  cMainChunkHandler mainChunkHandler;
  cVersionChunkHandler versionChunkHandler;
  cEditorChunkHandler editorChunkHandler;
  cMeshVersionChunkHandler meshVersionChunkHandler;
  cObjectBlockChunkHandler objectBlockChunkHandler;
  cTriangularMeshChunkHandler triangularMeshChunkHandler;
  cVertexListChunkHandler vertexListChunkHandler;
  cFaceListChunkHandler faceListChunkHandler;
  cMaterialBlockChunkHandler materialBlockChunkHandler;
  cMaterialNameChunkHandler materialNameChunkHandler;
  cMappingCoordinatesListChunkHandler mappingCoordinatesListChunkHandler;
  cMaterialTextureFilenameChunkHandler materialTextureFilenameChunkHandler;
  cMaterialTexture1ChunkHandler materialTexture1ChunkHandler;

  cPicture introPicture1;
  cPicture introPicture2;
  // Every later scene goes between here and the final picture, which is constructed last.
  cPlasmaCube plasmaCube;
  cCubeField firstCubeField;
  cBoxTrails boxTrails;
  cScroller creditsScroller{creditsStrip};
  cScroller logoScroller{logoStrip};
  cFigureScene figureScene;
  cSegmentScene segmentScene;
  cGreetsScroller greetsScroller;
  cCubeField2 secondCubeField;
  cTunnel tunnel;
  cBackdrop backdrop;
  cStreet street;
  cPicture finalPicture;
};

// Constructed only when the show runs, so --help and --version print nothing of theirs. The empty
// holder is a global itself: its destruction comes at exit, where the objects' would.
std::optional<cShow> show;

cShow& theShow() {
  constructShow();
  return *show;
}

}  // namespace

void constructShow() {
  if (!show) show.emplace();
}

cPicture& finalPicture() { return theShow().finalPicture; }

void initScenes() {
  cShow& s = theShow();
  s.introPicture1.load("Data/introbild1.bmp");
  s.introPicture2.load("Data/introbild2.bmp");
  s.plasmaCube.init();
  s.firstCubeField.init();
  s.boxTrails.init();
  s.creditsScroller.init();
  s.logoScroller.init();
  s.figureScene.init();
  s.segmentScene.init();
  s.greetsScroller.init();
  s.secondCubeField.init();
  s.tunnel.init();
  s.backdrop.init();
  s.street.init();
}

void drawScene(eDrawStep step, double t) {
  cShow& s = theShow();
  switch (step) {
    case eDrawStep::introPicture1:
      s.introPicture1.draw(1.0);
      break;
    case eDrawStep::introPicture2:
      s.introPicture2.draw(1.0);
      break;
    case eDrawStep::openingEffect:
      s.plasmaCube.draw(t);
      break;
    case eDrawStep::firstCubeScene:
      s.firstCubeField.draw(t);
      break;
    case eDrawStep::boxTrails:
      s.boxTrails.draw(t);
      break;
    case eDrawStep::creditsScroller:
      s.creditsScroller.draw(t);
      break;
    case eDrawStep::logoScroller:
      s.logoScroller.draw(t);
      break;
    case eDrawStep::firstModelScene:
      s.figureScene.draw(t);
      break;
    case eDrawStep::secondModelScene:
      s.segmentScene.draw(t);
      break;
    case eDrawStep::greetingsScroller:
      s.greetsScroller.draw(t);
      break;
    case eDrawStep::secondCubeScene:
      s.secondCubeField.draw(t);
      break;
    case eDrawStep::tunnel:
      s.tunnel.draw(t);
      break;
    case eDrawStep::backdrop:
      s.backdrop.draw(t);
      break;
    case eDrawStep::street:
      s.street.draw(t);
      break;
    case eDrawStep::finalPicture:
      s.finalPicture.draw(t);
      break;
    default:
      break;
  }
}
