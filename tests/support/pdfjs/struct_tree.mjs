// SPDX-License-Identifier: GPL-2.0-or-later
// Prints the logical structure pdf.js finds on every page (getStructTree),
// one node a line, indented by depth: an element's role and its alternate
// text ("Figure alt=..."), "content" for marked content, "annotation" for an
// annotation. Exits 4 with "error: ..." when the file cannot be read.
//
//   node struct_tree.mjs MODULE FILE [PASSWORD]
import fs from "node:fs";

const [modulePath, file, password] = process.argv.slice(2);
const { getDocument } = await import(modulePath);

const print = (node, depth, lines) => {
  const indent = "  ".repeat(depth);
  if (node.type) {
    lines.push(indent + node.type);
    return;
  }
  lines.push(indent + node.role + (node.alt !== undefined ? " alt=" + JSON.stringify(node.alt) : ""));
  for (const child of node.children || []) print(child, depth + 1, lines);
};

try {
  const data = new Uint8Array(fs.readFileSync(file));
  const document = await getDocument({ data, password, verbosity: 0, isEvalSupported: false }).promise;
  const lines = [];
  for (let number = 1; number <= document.numPages; ++number) {
    const page = await document.getPage(number);
    lines.push("page " + number);
    const tree = await page.getStructTree();
    if (tree) print(tree, 1, lines);
  }
  console.log(lines.join("\n"));
  await document.destroy();
} catch (error) {
  console.log("error: " + (error && error.message));
  process.exit(4);
}
