#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// A check of an IFC file of qel-cli ifc with another reader, the web-ifc engine of the npm
// registry (not needed by the build or the tests, which read the file with their own
// reader, tests/e2e/ifc_model.py):
//   mkdir -p /tmp/web-ifc && cd /tmp/web-ifc && npm install web-ifc@0.0.78
//   NODE_PATH=/tmp/web-ifc/node_modules node tools/check-ifc.mjs OUT.ifc
// Reads every instance with the engine's IFC4 schema, makes the mesh of every beam,
// column, slab and footing, and prints their counts and the height each kind spans.
// Exit status 1 when the engine logs an error, an instance does not read or a member
// has no mesh.
import { createRequire } from "module";
import fs from "fs";

// The engine logs its errors as "[WEB-IFC][error]..." lines; counted from before it loads.
let errors = 0;
for (const stream of [process.stdout, process.stderr]) {
  const write = stream.write.bind(stream);
  stream.write = (chunk, ...rest) => {
    if (String(chunk).includes("[error]")) errors++;
    return write(chunk, ...rest);
  };
}
const require = createRequire(process.env.NODE_PATH ? process.env.NODE_PATH + "/" : import.meta.url);
const W = require("web-ifc");
const api = new W.IfcAPI();
await api.Init();
const model = api.OpenModel(new Uint8Array(fs.readFileSync(process.argv[2])), {});
const lines = api.GetAllLines(model);
let unread = 0;
for (let i = 0; i < lines.size(); i++) {
  try {
    if (!api.GetLine(model, lines.get(i), true)) unread++;
  } catch (e) {
    unread++;
  }
}
console.log(`instances ${lines.size()}, unread ${unread}`);
let meshless = 0;
for (const [name, type] of [["IfcBeam", W.IFCBEAM], ["IfcColumn", W.IFCCOLUMN],
                            ["IfcSlab", W.IFCSLAB], ["IfcFooting", W.IFCFOOTING]]) {
  const ids = api.GetLineIDsWithType(model, type);
  let low = Infinity, high = -Infinity;
  for (let i = 0; i < ids.size(); i++) {
    const mesh = api.GetFlatMesh(model, ids.get(i));
    let triangles = 0;
    for (let g = 0; g < mesh.geometries.size(); g++) {
      const placed = mesh.geometries.get(g);
      const geometry = api.GetGeometry(model, placed.geometryExpressID);
      triangles += geometry.GetIndexDataSize() / 3;
      const v = api.GetVertexArray(geometry.GetVertexData(), geometry.GetVertexDataSize());
      const m = placed.flatTransformation;  // the engine's Y is up
      for (let k = 0; k < v.length; k += 6) {
        const up = m[1] * v[k] + m[5] * v[k + 1] + m[9] * v[k + 2] + m[13];
        low = Math.min(low, up);
        high = Math.max(high, up);
      }
    }
    if (triangles === 0) meshless++;
  }
  const span = ids.size() > 0 ? `, from ${low.toFixed(3)} to ${high.toFixed(3)} m` : "";
  console.log(`${name} ${ids.size()}${span}`);
}
console.log(`members without a mesh ${meshless}, engine errors ${errors}`);
api.CloseModel(model);
process.exit(unread || meshless || errors ? 1 : 0);
