// The largest texture side the GL takes, asked through one replaceable function so that a test can
// stand in for a GPU with a smaller limit.
#pragma once

using tTextureLimitQuery = int (*)();

// The current query's answer: by default GL_MAX_TEXTURE_SIZE of the current context.
int textureSizeLimit();
// Puts `query` in place of the current one (null: GL's own again); returns the one it replaced.
tTextureLimitQuery replaceTextureLimitQuery(tTextureLimitQuery query);
