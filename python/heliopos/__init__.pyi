from typing import Any, Mapping, NamedTuple, Optional, Sequence, Union
import datetime
import os

import numpy as np
import numpy.typing as npt

class Error(Exception): ...
class ImageError(Error): ...
class TimeError(Error, ValueError): ...
class WriteError(Error, OSError): ...

ArrayLike = npt.ArrayLike
TimeLike = Union[str, datetime.datetime, np.datetime64, Sequence[str], npt.NDArray[np.datetime64]]
PathLike = Union[str, bytes, os.PathLike[str]]

class Reduction(NamedTuple):
    b: npt.NDArray[np.float64]
    l: npt.NDArray[np.float64]
    CMD: npt.NDArray[np.float64]
    error: npt.NDArray[np.object_]

class Ephemeris(NamedTuple):
    P: Any
    B0: Any
    L0: Any
    S: Any
    CR: Any

class Disc(NamedTuple):
    x: float
    y: float
    radius: float
    rms: float
    arc: float

class Image:
    pixels: npt.NDArray[Any]
    header: dict[str, Union[str, int, float, bool]]
    placement: dict[str, Any]
    time: str
    time_warning: str
    time_needs_utc_offset: bool
    kind: str
    channel: str
    warnings: list[str]

class Measurement:
    spots: dict[str, npt.NDArray[Any]]
    disc: dict[str, Any]
    rows: str
    table: str

def reduce(R: ArrayLike, Vz: ArrayLike, Q: ArrayLike, P: ArrayLike, b0: ArrayLike, L0: ArrayLike, *,
           exact: bool = ..., S: Optional[ArrayLike] = ...) -> Reduction: ...
def number_text(values: ArrayLike) -> Any: ...
def ephemeris(times: TimeLike) -> Ephemeris: ...
def read_image(path: PathLike, frame: Optional[int] = ...) -> Image: ...
def find_disc(pixels: Union[ArrayLike, Image]) -> Disc: ...
def find_spots(pixels: Union[ArrayLike, Image], disc: Union[Disc, Sequence[float], Mapping[str, float]], *,
               time: Optional[Union[str, np.datetime64]] = ..., north: Optional[float] = ...,
               mirrored: bool = ..., channel: Optional[str] = ...) -> dict[str, npt.NDArray[Any]]: ...
def measure(path: PathLike, time: Optional[Union[str, np.datetime64]] = ..., north: Optional[float] = ...,
            mirrored: bool = ..., *, write: bool = ..., folder: Optional[PathLike] = ...,
            channel: Optional[str] = ...) -> Measurement: ...
def groups(table: Mapping[str, ArrayLike], *, exact: bool = ...) -> dict[str, npt.NDArray[Any]]: ...
def count(table: Mapping[str, ArrayLike], *, exact: bool = ...) -> dict[str, npt.NDArray[Any]]: ...
def measure_map(m: Any, *, north: Optional[float] = ..., mirrored: bool = ...,
                channel: Optional[str] = ...) -> Measurement: ...
def flatten(image: Any) -> Any: ...
def flatten_profile(image: Any) -> Mapping[str, Any]: ...
