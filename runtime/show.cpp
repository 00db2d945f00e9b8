// The show's global objects, all in this one file: C++ fixes construction order only within a
// translation unit, and the objects must be constructed (and announce themselves) in the show's
// order, then destroyed in reverse.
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

void initScenes() {
  introPicture1.load("Data/introbild1.bmp");
  introPicture2.load("Data/introbild2.bmp");
  plasmaCube.init();
  firstCubeField.init();
  boxTrails.init();
  creditsScroller.init();
  logoScroller.init();
  figureScene.init();
  segmentScene.init();
  greetsScroller.init();
  secondCubeField.init();
  tunnel.init();
  backdrop.init();
  street.init();
}

void drawScene(eDrawStep step, double t) {
  switch (step) {
    case eDrawStep::introPicture1:
      introPicture1.draw(1.0);
      break;
    case eDrawStep::introPicture2:
      introPicture2.draw(1.0);
      break;
    case eDrawStep::openingEffect:
      plasmaCube.draw(t);
      break;
    case eDrawStep::firstCubeScene:
      firstCubeField.draw(t);
      break;
    case eDrawStep::boxTrails:
      boxTrails.draw(t);
      break;
    case eDrawStep::creditsScroller:
      creditsScroller.draw(t);
      break;
    case eDrawStep::logoScroller:
      logoScroller.draw(t);
      break;
    case eDrawStep::firstModelScene:
      figureScene.draw(t);
      break;
    case eDrawStep::secondModelScene:
      segmentScene.draw(t);
      break;
    case eDrawStep::greetingsScroller:
      greetsScroller.draw(t);
      break;
    case eDrawStep::secondCubeScene:
      secondCubeField.draw(t);
      break;
    case eDrawStep::tunnel:
      tunnel.draw(t);
      break;
    case eDrawStep::backdrop:
      backdrop.draw(t);
      break;
    case eDrawStep::street:
      street.draw(t);
      break;
    case eDrawStep::finalPicture:
      finalPicture.draw(t);
      break;
    default:
      break;
  }
}
