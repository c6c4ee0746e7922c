#!/usr/bin/python3
"""Rewrites a float32 IS-Net to run at its input's shape, keeping its finest mask.

Usage: any-shape-model.py IN.onnx OUT.onnx
       any-shape-model.py --converted MODEL.onnx

The export was traced at 1024 x 1024, and each of its Resize nodes takes its
sizes as Concat(Shape(X)[0:2], constant): the constant is the height and width
of the tensor the upsampled one is joined with, at that one input shape. Each
becomes the scale factor the trace shows (that side over X's side), so that at
any input whose sides are multiples of the network's deepest downsampling the
upsampled tensors match what they are joined with. OpenCV 4.6's importer takes
scale factors; sizes it reads only as constants.

Only the first output, the network's finest mask, is kept; the side outputs and
every node only they need go. The input stays declared at the trace's shape:
OpenCV 4.6 works out the layers' shapes at other inputs only from a fixed
declared one (with free height and width it runs, but cannot tell them). The
model is marked in its metadata (CONVERSION_KEY) so that ./scripts/model
tells a model converted before this step from one converted by it.

--converted exits with 0 when MODEL.onnx carries the current mark, 1 otherwise.
"""
import sys

import numpy
import onnx
from onnx import numpy_helper

CONVERSION_KEY = "quelvarino.conversion"
# Version 1, never written as a mark, was float32 alone at the trace's shape.
CONVERSION = "2"
# The converted model's shapes are checked at an input neither square nor the
# trace's, its sides multiples of 64 (IS-Net's deepest downsampling).
CHECK_HEIGHT, CHECK_WIDTH = 448, 640


def is_converted(model):
    return any(p.key == CONVERSION_KEY and p.value == CONVERSION for p in model.metadata_props)


def dims(value):
    return [d.dim_value if d.HasField("dim_value") else None for d in value.type.tensor_type.shape.dim]


def constant(name, producers, initializers):
    if name in initializers:
        return numpy_helper.to_array(initializers[name])
    node = producers.get(name)
    if node is not None and node.op_type == "Constant":
        return numpy_helper.to_array(next(a.t for a in node.attribute if a.name == "value"))
    return None


def traced_sizes(resize, producers, initializers):
    """The height and width that a Resize's Concat(Shape(X)[0:2], constant) names."""
    concat = producers.get(resize.input[3])
    sizes = None
    if concat is not None and concat.op_type == "Concat" and len(concat.input) == 2:
        sizes = constant(concat.input[1], producers, initializers)
    if sizes is None or sizes.size != 2:
        raise SystemExit(f"{resize.name}: its sizes are not Concat(Shape(X)[0:2], constant)")
    return [int(v) for v in sizes.reshape(-1)]


def rewrite_resizes(model):
    """Every Resize with sizes takes the scale factors of the trace instead."""
    graph = model.graph
    # Shape(X) carried through Slice and Concat: every Resize input's shape known.
    traced = onnx.shape_inference.infer_shapes(model, data_prop=True)
    shapes = {v.name: dims(v) for part in (traced.graph.input, traced.graph.value_info, traced.graph.output) for v in part}
    producers = {out: node for node in graph.node for out in node.output}
    initializers = {t.name: t for t in graph.initializer}
    rewritten = 0
    for node in graph.node:
        if node.op_type != "Resize" or len(node.input) < 4 or not node.input[3]:
            continue
        height, width = traced_sizes(node, producers, initializers)
        shape = shapes.get(node.input[0])
        if shape is None or len(shape) != 4 or None in shape[2:]:
            raise SystemExit(f"{node.name}: the shape of its input in the trace is unknown")
        scales = numpy.array([1, 1, height / shape[2], width / shape[3]], dtype=numpy.float32)
        graph.initializer.append(numpy_helper.from_array(scales, f"{node.output[0]}_scales"))
        node.input[:] = [node.input[0], "", f"{node.output[0]}_scales"]
        rewritten += 1
    return rewritten


def keep_first_output(graph):
    """The first output alone, and only the nodes and weights it needs."""
    del graph.output[1:]
    needed = {graph.output[0].name}
    kept = []
    for node in reversed(graph.node):
        if any(name in needed for name in node.output):
            kept.append(node)
            needed.update(name for name in node.input if name)
    removed = len(graph.node) - len(kept)
    del graph.node[:]
    graph.node.extend(reversed(kept))
    weights = [t for t in graph.initializer if t.name in needed]
    del graph.initializer[:]
    graph.initializer.extend(weights)
    # The trace's shapes of inner tensors hold at its input only.
    del graph.value_info[:]
    return removed


def check_follows_input(model):
    """At an input of another shape, the mask comes out at that shape."""
    probe = onnx.ModelProto()
    probe.CopyFrom(model)
    for dim, side in zip(probe.graph.input[0].type.tensor_type.shape.dim[2:], (CHECK_HEIGHT, CHECK_WIDTH)):
        dim.Clear()
        dim.dim_value = side
    probe.graph.output[0].type.tensor_type.ClearField("shape")
    inferred = onnx.shape_inference.infer_shapes(probe, strict_mode=True)
    shape = dims(inferred.graph.output[0])
    if shape[2:] != [CHECK_HEIGHT, CHECK_WIDTH]:
        raise SystemExit(f"at a {CHECK_WIDTH} x {CHECK_HEIGHT} input the mask is {shape}")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--converted":
        sys.exit(0 if is_converted(onnx.load(sys.argv[2], load_external_data=False)) else 1)
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    model = onnx.load(sys.argv[1])
    rewritten = rewrite_resizes(model)
    removed = keep_first_output(model.graph)
    check_follows_input(model)
    onnx.checker.check_model(model)
    del model.metadata_props[:]
    model.metadata_props.add(key=CONVERSION_KEY, value=CONVERSION)
    onnx.save(model, sys.argv[2])
    print(f"model follows its input's shape ({rewritten} Resize nodes rewritten, {removed} nodes that only side outputs "
          "or fixed sizes needed removed)")


if __name__ == "__main__":
    main()
