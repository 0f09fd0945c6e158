#pragma once

namespace peekaboo {

// How navigation data is voxelised. The defaults suit the game's characters (standing 2 high,
// 0.5 wide around the middle); cell sizes are powers of two so a floor at a whole height lands
// exactly on a voxel top.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.125f;
    float cellHeight = 0.125f;
    float minRegionArea = 4.0f;     // square units; smaller islands are dropped
    float mergeRegionArea = 20.0f;  // square units
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cells
};

}  // namespace peekaboo
