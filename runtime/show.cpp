// The show's global objects, all in this one file: C++ fixes construction order only within a
// translation unit, and the objects must be constructed (and announce themselves) in the show's
// order, then destroyed in reverse.
#include "show.h"

#include "chunk_handlers.h"
#include "figure_scene.h"
#include "segment_scene.h"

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
cFigureScene figureScene;
cSegmentScene segmentScene;
cPicture finalPicture;

void initScenes() {
  introPicture1.load("Data/introbild1.bmp");
  introPicture2.load("Data/introbild2.bmp");
  figureScene.init();
  segmentScene.init();
}

void drawScene(eDrawStep step, double t) {
  switch (step) {
    case eDrawStep::introPicture1:
      introPicture1.draw(1.0);
      break;
    case eDrawStep::introPicture2:
      introPicture2.draw(1.0);
      break;
    case eDrawStep::firstModelScene:
      figureScene.draw(t);
      break;
    case eDrawStep::secondModelScene:
      segmentScene.draw(t);
      break;
    case eDrawStep::finalPicture:
      finalPicture.draw(t);
      break;
    default:
      break;
  }
}
