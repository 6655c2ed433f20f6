# SPDX-License-Identifier: GPL-2.0-or-later
# The conversion service (`slidemint serve`) as a container image.
#
#   podman build -t slidemint -f Containerfile .     (or: docker build -f Containerfile -t slidemint .)
#   podman run --rm -p 3000:3000 slidemint
#
# The build stage installs everything the project builds with and builds
# the command line in Release; the image itself holds only what the service
# needs to run (scripts/install-deps.sh --service) and the one binary.

FROM debian:12 AS build
WORKDIR /src
COPY scripts/install-deps.sh scripts/install-deps.sh
RUN bash scripts/install-deps.sh && rm -rf /var/lib/apt/lists/*
COPY . .
RUN cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSLIDEMINT_BUILD_TESTS=OFF -DSLIDEMINT_BUILD_BENCH=OFF \
 && cmake --build build --target slidemint -j "$(nproc)" \
 && strip build/app/cli/slidemint

FROM debian:12-slim
COPY scripts/install-deps.sh /tmp/install-deps.sh
RUN bash /tmp/install-deps.sh --service \
 && rm -rf /var/lib/apt/lists/* /tmp/install-deps.sh \
 && groupadd --system --gid 10001 slidemint \
 && useradd --system --uid 10001 --gid slidemint --create-home --home-dir /home/slidemint slidemint
COPY --from=build /src/build/app/cli/slidemint /usr/bin/slidemint
USER 10001:10001
ENV HOME=/home/slidemint TMPDIR=/tmp
WORKDIR /home/slidemint
EXPOSE 3000
# Probes: GET /health (alive), GET /ready (an office is up, the queue has room).
ENTRYPOINT ["/usr/bin/slidemint"]
CMD ["serve", "--listen", "0.0.0.0:3000"]
